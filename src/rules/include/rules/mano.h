#pragma once
// One hand of the game as a small copyable value, and the rules that move it on: the deal, the
// declarations, the called card, the talon exchange and the return, the twelve tricks and the
// hand's result. Nothing here waits, paints, sounds, logs or reads a clock: the table applies
// these rules and shows them; search, hints and tests copy a hand and play it forward.
//
// Players are 1..3 (1 the person at the bottom, 2 on the right, 3 on the left); arrays by player
// keep entry 0 unused, as the table's own record does. Cards are the codes of rules/carte.h. The
// hand slots use the table's encoding: slots 1..12 hold a player's cards, slot 13 the called card
// while a Chiamo declarer holds thirteen, and a card that has been played stays in its slot as
// code + GIOCATA. The person's seat differs from the computers' in a few slot details of the
// called card (the table lays the person's cards out after every change), and the model keeps
// them, so that a hand played here and on the table leaves the same slots.
//
// The functions that move a hand on one step (dichiara, chiama, scambia, restituisci, gioca,
// chiudi_presa) expect a step that is legal in the state given and do not check it again, for
// speed; applica() checks first and refuses an illegal action. The counts and flags of a finished hand are final: nothing moves once
// finita() holds.
#include <array>
#include <cstdint>
#include <type_traits>

#include "rules/carte.h"

namespace velastro::regole {

// Declaration codes, as the table records them.
inline constexpr int DICH_PASSO = 1;
inline constexpr int DICH_BUONO = 2;
inline constexpr int DICH_CHIAMO = 3;
inline constexpr int DICH_SOLO = 4;
inline constexpr int DICH_SOLISSIMO = 5;

// Partner signals given with a card.
inline constexpr int SEGNALE_NESSUNO = 0;
inline constexpr int SEGNALE_VOLO = 1;
inline constexpr int SEGNALE_BUSSO = 2;
inline constexpr int SEGNALE_STRISCIO = 3;

inline constexpr int SLOT_MANO = 18;   // hand slots 0..17, as the table's record
inline constexpr int SLOT_CHIAMATA = 13;
inline constexpr int POSIZIONE_MONTE = 37;  // the talon is deck positions 37..40

// A set of cards: bit c for card code c (1..40).
using Carte = uint64_t;
constexpr Carte bit_carta(int codice) { return Carte{1} << codice; }
// The ten cards of a suit 1..4.
constexpr Carte carte_del_seme(int seme) { return Carte{0x3FF} << ((seme - 1) * 10 + 1); }
namespace dettaglio {
// Per byte of a set, how many cards it holds.
constexpr uint64_t conta_per_byte(Carte c) {
    c = c - ((c >> 1) & 0x5555555555555555ull);
    c = (c & 0x3333333333333333ull) + ((c >> 2) & 0x3333333333333333ull);
    return (c + (c >> 4)) & 0x0F0F0F0F0F0F0F0Full;
}
// [byte][k]: the position of the k-th set bit of the byte (from 0).
inline constexpr auto BIT_NEL_BYTE = [] {
    std::array<std::array<uint8_t, 8>, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0, k = 0; i < 8; ++i)
            if (b & (1 << i)) t[static_cast<size_t>(b)][static_cast<size_t>(k++)] = static_cast<uint8_t>(i);
    return t;
}();
}  // namespace dettaglio

// How many cards a set holds (without relying on a population-count instruction).
constexpr int conta(Carte c) {
    return static_cast<int>((dettaglio::conta_per_byte(c) * 0x0101010101010101ull) >> 56);
}
// The k-th card of a set in code order, k from 0 to conta(c) - 1; a random pick in a playout.
// Branch-free: the byte that holds it is found from the running counts of the bytes.
constexpr int k_esima(Carte c, int k) {
    constexpr uint64_t UNO = 0x0101010101010101ull, ALTO = 0x8080808080808080ull;
    const uint64_t somme = dettaglio::conta_per_byte(c) * UNO;  // byte i: cards in bytes 0..i
    const uint64_t fino_a_k = ((static_cast<uint64_t>(k) * UNO | ALTO) - somme) & ALTO;
    const int byte = static_cast<int>(((fino_a_k >> 7) * UNO) >> 56);  // bytes with sum <= k
    const int prima = static_cast<int>(((somme << 8) >> (8 * byte)) & 0xFF);
    const auto b = static_cast<size_t>((c >> (8 * byte)) & 0xFF);
    return 8 * byte + dettaglio::BIT_NEL_BYTE[b][static_cast<size_t>(k - prima)];
}

// Where the hand stands: whose decision comes next is `turno` in every phase but Scambio and
// Restituzione, which belong to the declarer.
enum class Fase : uint8_t {
    Dichiarazioni,  // `turno` declares; three turns from `di_mano`
    Chiamata,       // the Chiamo declarer names the card to call
    Scambio,        // the declarer of Chiamo or Solo exchanges with the talon
    Restituzione,   // the declarer gives a card back to the called card's holder
    Gioco,          // `turno` plays a card; a full trick waits for chiudi_presa()
    Finita,         // twelve tricks played: risultato() holds the hand's points
    TuttiPasso,     // all three passed: the hand is not played
};

// The most pairs one exchange may make.
inline constexpr int MAX_COPPIE = 6;

// Everything a player decides in a hand.
struct Azione {
    enum Tipo : uint8_t { Dichiara, Chiama, Scambia, Restituisci, Gioca };
    Tipo tipo = Gioca;
    uint8_t carta = 0;    // Chiama: the card called (0: the declarer lacks no Asso, Due or Tre);
                          // Restituisci, Gioca: the card; Dichiara: the declaration code 1..5
    uint8_t segnale = 0;  // Gioca: the signal given with the card, SEGNALE_*
    // Scambia: `coppie` exchanges applied in this order; in each, the talon card dal_monte[i]
    // takes the hand slot of dalla_mano[i], which goes to the talon position it leaves. A card
    // put in the talon by an earlier pair may be taken back by a later one, as a computer
    // declarer's second look at the talon does: then up to six pairs (three top cards or the
    // called card, then the three court cards of the called suit put back for them). The
    // person's marks pair the talon positions in order with the marked hand slots in order.
    uint8_t coppie = 0;
    std::array<uint8_t, MAX_COPPIE> dal_monte{};
    std::array<uint8_t, MAX_COPPIE> dalla_mano{};

    static Azione dichiara(int codice) { return {Dichiara, static_cast<uint8_t>(codice)}; }
    static Azione chiama(int carta) { return {Chiama, static_cast<uint8_t>(carta)}; }
    static Azione restituisci(int carta) { return {Restituisci, static_cast<uint8_t>(carta)}; }
    static Azione gioca(int carta, int segnale = SEGNALE_NESSUNO) {
        return {Gioca, static_cast<uint8_t>(carta), static_cast<uint8_t>(segnale)};
    }
    // No pair: the declarer keeps its hand.
    static Azione scambia() { return {Scambia}; }
    // Adds one pair (at most MAX_COPPIE).
    Azione& coppia(int dal_monte_carta, int dalla_mano_carta) {
        dal_monte[coppie] = static_cast<uint8_t>(dal_monte_carta);
        dalla_mano[coppie] = static_cast<uint8_t>(dalla_mano_carta);
        ++coppie;
        return *this;
    }
    bool operator==(const Azione&) const = default;
};

// The options of the match that change the rules of a hand: with Solo (Solissimo) "di mano" the
// declarer of that contract leads the first trick.
struct Opzioni {
    bool solo_di_mano = false;
    bool solissimo_di_mano = false;
    bool operator==(const Opzioni&) const = default;
};

struct Mano {
    // Hands in the table's slot encoding: [player 0..3][slot 0..17].
    std::array<std::array<uint8_t, SLOT_MANO>, 4> carte_in_mano{};
    // The talon: deck positions 37..40 (monte[i] is position 37 + i).
    std::array<uint8_t, 4> monte{};
    // Holding maps: bit c of mappa[p] is set while the table's map of p reads '*' for card c. They
    // follow the table's own updates, also in the contract stage where they may differ from the
    // hands (the called card is marked for the declarer even when it lies in the talon; a
    // computer declarer's exchange clears the cards it puts back and does not mark those it
    // takes). From the first lead to the end they hold exactly the cards in hand.
    std::array<Carte, 4> mappa{};
    Carte giocate = 0;  // the cards played so far in this hand

    // The trick on the table: carte_tavolo[p] is p's card, 0 while p has not played in it;
    // segnale[p] the signal p gave with it. Both are cleared by chiudi_presa().
    std::array<uint8_t, 4> carte_tavolo{};
    std::array<uint8_t, 4> segnale{};

    std::array<uint8_t, 4> dichiarazioni{};  // [1..3] each player's declaration, 0 before speaking
    std::array<uint8_t, 4> prese{};          // [1..3] tricks won
    std::array<uint8_t, 4> terzi{};          // [1..3] card points won in tricks, in thirds
    // [1..3] the same card points as the table sums them in single precision, trick by trick.
    std::array<float, 4> punti{};
    std::array<uint8_t, 3> coppia{};         // [1..2] the pair against the declarer, ascending

    Fase fase = Fase::Dichiarazioni;
    uint8_t turno = 0;           // player to declare or play
    uint8_t di_mano = 0;         // first speaker; in play the leader of the trick
    uint8_t cartaro = 0;         // dealer
    uint8_t dichiarazione = 0;   // highest declaration so far: 0, 1, 3, 4 or 5 (never Buono)
    uint8_t dichiarante = 0;     // its maker
    uint8_t carta_chiamata = 0;  // card called by a Chiamo declarer, 0 none
    uint8_t detentore_chiamata = 0;  // who gave it up; 0 talon or no call
    uint8_t carte_giocate = 0;   // cards played, 0..36 (a full trick is a multiple of 3)
    // The suit a partner asked to have led back with a Busso (0 none). The table keeps it from
    // one hand to the next; distribuisci() takes it over from the hand before.
    uint8_t seme_busso = 0;
    Opzioni opzioni{};

    bool operator==(const Mano&) const = default;
};

// Copied at every step of a search: small, and copied as plain bytes.
static_assert(std::is_trivially_copyable_v<Mano>);
static_assert(sizeof(Mano) <= 256);

// A closed trick, as the table shows and logs it.
struct Presa {
    int numero = 0;     // 1..12
    int capo = 0;       // who led it
    int vincitore = 0;  // who took it, and leads next
    // [1..3] the cards by player (the table's Presa).
    std::array<uint8_t, 4> carte{};
    // [1..3] the cards by rank, highest first, equal ranks in player order (the table's
    // Carte_Tavolo after the winner rule), and the player of each (the table's Ordine): the
    // order in which the table gathers the trick.
    std::array<uint8_t, 4> ordinate{};
    std::array<uint8_t, 4> ordine{};
    double punti = 0;  // the table's Punti_Presa: the cards' points summed in double precision
    int terzi = 0;     // the same in thirds
    int seme_busso = 0;  // the suit player 3 knocked on (Busso) leading it, 0 none
};

// A played hand's outcome, as the table computes and logs it.
struct Risultato {
    int dichiarante = 0;
    int contratto = 0;   // 3, 4 or 5
    int ultimo = 0;      // the last trick's winner, who takes the talon and one point
    bool cappotto = false;          // one side took all twelve tricks: the points double
    bool vince_dichiarante = false;  // the declarer's points beat the pair's (no tie is possible)
    std::array<float, 4> carte{};   // [1..3] card points with talon and last trick, single precision
    std::array<int, 4> terzi{};     // [1..3] the same in thirds; they add to 35
    std::array<int, 4> punti{};     // [1..3] match points; they add to 0
};

// ---- deal ---------------------------------------------------------------------------------

// Sorts slots 1..n of one hand as the table lays it out: by code (Denari, Coppe, Bastoni,
// Spade), then within a suit strongest first (Tre, Due, Asso, Re .. Quattro). Works on any
// indexable row of slots, the table's `int` rows included.
template <class Riga>
void ordina_mano(Riga& mano, int n) {
    bool scambio;
    do {
        scambio = false;
        for (int i = 2; i <= n; ++i)
            if (mano[i] < mano[i - 1]) {
                auto t = mano[i];
                mano[i] = mano[i - 1];
                mano[i - 1] = t;
                scambio = true;
            }
    } while (scambio);
    do {
        scambio = false;
        for (int i = 2; i <= n; ++i)
            if (Seme(mano[i]) == Seme(mano[i - 1]) && Forza[ValCarta(mano[i - 1])] < Forza[ValCarta(mano[i])]) {
                auto t = mano[i];
                mano[i] = mano[i - 1];
                mano[i - 1] = t;
                scambio = true;
            }
    } while (scambio);
}

// Deals the deck order mazzo[1..40] (a whole deck, see mazzo_completo) by dealer `cartaro`:
// twelve consecutive cards to each player from the one after the dealer, each hand sorted, the
// last four the talon. The hand opens with the declarations, first speaker the player after the
// dealer. `seme_busso` is the Busso suit left over from the hand before.
Mano distribuisci(const std::array<int16_t, 41>& mazzo, int cartaro, Opzioni opzioni = {}, int seme_busso = 0);

// ---- declarations -------------------------------------------------------------------------

// Whether declaration `codice` may follow the highest declaration so far: Buono only once
// somebody has declared; after a declaration neither Passo nor the same declaration again.
// A declaration below the current one is accepted and changes nothing.
bool dichiarazione_ammessa(int dichiarazione_finora, int codice);
// Records `turno`'s declaration, raises the contract when it outbids, passes the turn; after
// the third speaker the hand goes on to its contract (or ends when all passed).
void dichiara(Mano& m, int codice);
// All three passed.
bool tutti_passo(const Mano& m);

// ---- called card, exchange, return --------------------------------------------------------

// Whether the declarer lacks at least one Asso, Due or Tre: only then is there a card to call.
bool ha_da_chiamare(const Mano& m);
// Whether `carta` may be called: an Asso, Due or Tre the declarer does not hold; or 0 when it
// holds all twelve.
bool chiamata_ammessa(const Mano& m, int carta);
// Who would hand `carta` over if the declarer called it: 0 when it lies in the talon (or is 0),
// otherwise the other player holding it.
int detentore(const Mano& m, int carta);
// The call and the handing over: the holder (0 when the card lies in the talon) gives the card
// up into the declarer's slot 13. Returns the holder.
int chiama(Mano& m, int carta);
// Whether one exchange is legal: every talon card is in the talon and every hand card in the
// declarer's hand, pair after pair.
bool scambio_ammesso(const Mano& m, const Azione& scambio);
// Applies the exchange; then the hand goes on to the return, or to the first lead.
void scambia(Mano& m, const Azione& scambio);
// Whether the declarer may give `carta` back to the holder: one of its thirteen cards.
bool restituzione_ammessa(const Mano& m, int carta);
// Gives `carta` back to the holder in the called card's slot, then opens the tricks.
void restituisci(Mano& m, int carta);
// Who leads the first trick once the contract is settled: the first speaker, or the declarer of
// a Solo or Solissimo played "di mano".
int primo_di_mano(const Mano& m);

// ---- tricks -------------------------------------------------------------------------------

// The cards of `mano` that may answer `uscita`, the card led (0 for the leader): the cards of its
// suit when the hand holds any, otherwise all.
constexpr Carte legali(Carte mano, int uscita) {
    if (uscita == 0) return mano;
    const Carte seguono = mano & carte_del_seme(Seme(uscita));
    return seguono != 0 ? seguono : mano;
}
// The cards `turno` may play: its cards of the suit led when it holds any, otherwise all.
inline Carte carte_legali(const Mano& m) {
    return legali(m.mappa[m.turno], m.turno == m.di_mano ? 0 : m.carte_tavolo[m.di_mano]);
}
bool carta_legale(const Mano& m, int carta);
// Whether a signal given with the next card is shown by the table: a computer player signals
// in every trick but the last; the person is asked only when leading a trick other than the
// last and not playing alone. Any signal may still be recorded with a card, as the table does.
bool segnale_mostrato(const Mano& m);
// `turno` plays `carta` with `segnale`; the turn passes on unless the trick is full.
void gioca(Mano& m, int carta, int segnale = SEGNALE_NESSUNO);
bool presa_completa(const Mano& m);
// Closes a full trick: a Busso of player 3 leading records its suit, the signals are cleared,
// the highest card of the suit led wins, its player takes the points and leads the next trick.
// After the twelfth trick the hand is Finita.
Presa chiudi_presa(Mano& m);
// The same rule on a full trick alone: the cards by player 1..3, their signals and its leader
// (numero is left 0).
Presa valuta_presa(const std::array<uint8_t, 4>& carte, const std::array<uint8_t, 4>& segnale, int capo);
bool finita(const Mano& m);
// The hand's result: talon and last trick to the last winner, then the contract's points.
Risultato risultato(const Mano& m);

// ---- actions ------------------------------------------------------------------------------

// Who decides next: `turno`, or the declarer in the exchange and the return; 0 when nobody does
// (a full trick waiting to be closed, a finished hand, all passed).
int chi_decide(const Mano& m);
bool legale(const Mano& m, const Azione& a);
// Applies an action if it is legal (a card that completes a trick also closes it) and returns
// true; an illegal one leaves the hand as it was and returns false.
bool applica(Mano& m, const Azione& a);
// The legal actions of the phase, at most 13, written to `out`; returns how many. Cards are
// listed without a signal (any of the four is legal with each). The exchange is too wide to
// list: in its phase only the exchange without pairs is given.
int azioni_legali(const Mano& m, std::array<Azione, 13>& out);

// ---- checks -------------------------------------------------------------------------------

// Whether every card is where it should be: in one hand slot or the talon exactly once (in the
// contract stage slot 13 counts, and a computer declarer's holder still shows the called card it
// has handed over); from the first lead, also the maps are the cards held, and the played cards,
// the cards on the table, the tricks and the thirds agree. For tests and assertions.
bool coerente(const Mano& m);

}  // namespace velastro::regole
