/*
 * Runs one hand for three players over a Mano: the deal, a round of declarations, the call of a
 * high card, the declarer's exchange with the four-card talon, the return of a card to the called
 * card's holder, then twelve tricks and the result. Each phase has an admissibility test and a
 * step that changes the hand and moves m.fase on. legale dispatches the tests by action type and
 * phase, applica runs a step only once legale passes and closes a trick on every third card, and
 * azioni_legali lists the candidate actions. A hand is a row of slots 1..12, with slot 13 for a
 * called card, and a played card stays in its slot with GIOCATA added. mappa, giocate and
 * carte_tavolo track the same cards as sets, and coerente checks all these views against each
 * other.
 */
#include "rules/mano.h"

#include <bit>
#include <cstring>

namespace velastro::regole {

namespace {

// Seat after p among players 1..3: 1 goes to 2, 2 to 3, 3 to 1.
constexpr int prossimo(int p) { return p % 3 + 1; }

// Card points by value in thirds: Asso 3; Due, Tre and the figures 1; Quattro to Sette nothing.
constexpr std::array<uint8_t, 11> TERZI = {0, 3, 1, 1, 0, 0, 0, 0, 1, 1, 1};

// By card code 0..40, what a closed trick reads of each card. The points are the table's single
// precision values in double: three of them add up exactly in any order, as the table's sum.
template <class T, class F>
constexpr std::array<T, NUM_CARTE + 1> per_carta(F f) {
    // Entry 0 (no card) stays zero, so an empty table slot reads suit, rank, thirds and points as
    // 0.
    std::array<T, NUM_CARTE + 1> t{};
    for (int c = 1; c <= NUM_CARTE; ++c) t[static_cast<size_t>(c)] = static_cast<T>(f(c));
    return t;
}
constexpr auto SEME_DI = per_carta<uint8_t>([](int c) { return Seme(c); });
constexpr auto FORZA_DI = per_carta<uint8_t>([](int c) { return Forza[ValCarta(c)]; });
constexpr auto TERZI_DI = per_carta<uint8_t>([](int c) { return TERZI[ValCarta(c)]; });
constexpr auto PUNTI_DI = per_carta<double>([](int c) { return Punti_Carta[ValCarta(c)]; });

// Bytes of a word equal to zero: the lowest flagged byte is the first zero byte.
constexpr uint64_t byte_zero(uint64_t v) { return (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull; }

// The Assi, Due and Tre of every suit.
constexpr Carte CARTE_ALTE = [] {
    // Twelve cards, values 1..3 of suits 1..4; the call rules test the declarer's hand against
    // this set.
    Carte c = 0;
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 3; ++v) c |= bit_carta(Codice(s, v));
    return c;
}();

// The first slot 1..n of a player's row that holds `valore` exactly, 0 if none.
int slot_di(const Mano& m, int giocatore, int valore, int n) {
    // Slot 0 is never searched, so 0 can mean "not found"; the lowest matching slot wins.
    const auto& riga = m.carte_in_mano[static_cast<size_t>(giocatore)];
    for (int s = 1; s <= n; ++s)
        if (riga[static_cast<size_t>(s)] == valore) return s;
    return 0;
}

// Tells a called card lying in the talon, which no player holds, from one in a hand.
bool nel_monte(const Mano& m, int carta) {
    for (uint8_t c : m.monte)
        if (c == carta) return true;
    return false;
}

// The cards of slots 1..n of a player's row that are still held.
Carte tenute(const Mano& m, int giocatore, int n) {
    Carte t = 0;
    const auto& riga = m.carte_in_mano[static_cast<size_t>(giocatore)];
    for (int s = 1; s <= n; ++s) {
        const int c = riga[static_cast<size_t>(s)];
        // Only codes 1..NUM_CARTE count, so an empty slot adds nothing.
        if (c >= 1 && c <= NUM_CARTE) t |= bit_carta(c);
    }
    return t;
}

// Slot 13 joins the exchange only when a holder was recorded, that is when chiama put the called
// card into the declarer's row instead of leaving it in the talon.
int slot_scambio(const Mano& m) { return m.detentore_chiamata != 0 ? 13 : 12; }

// The tricks open: the maps are made again from the hands, the pair is formed, and the first
// lead goes to the first speaker, or to the declarer of a Solo or Solissimo played "di mano".
void inizia_gioco(Mano& m) {
    // Only slots 1..12 are read, so a copy that restituisci leaves in slot 13 is not a held card.
    for (int p = 1; p <= 3; ++p) m.mappa[static_cast<size_t>(p)] = tenute(m, p, 12);
    m.mappa[0] = 0;
    // From here on di_mano is the current trick's leader; chiudi_presa moves it to each trick's
    // winner.
    m.turno = m.di_mano = static_cast<uint8_t>(primo_di_mano(m));
    m.carte_tavolo = {};
    m.carte_giocate = 0;
    m.giocate = 0;
    m.coppia[0] = 0;
    // The two non-declarers in seat order: declarer 1 gives 2 and 3, declarer 2 gives 1 and 3,
    // declarer 3 gives 1 and 2.
    m.coppia[1] = static_cast<uint8_t>(m.dichiarante == 1 ? 2 : 1);
    m.coppia[2] = static_cast<uint8_t>(m.dichiarante == 3 ? 2 : 3);
    m.fase = Fase::Gioco;
}

// The start of a contract empties the spare slots of every hand.
void libera_slot_extra(Mano& m) {
    // Slots 13 up to SLOT_MANO-1 are zeroed, so slot 13 stays empty until chiama fills it.
    for (int p = 1; p <= 3; ++p)
        for (int s = 13; s < SLOT_MANO; ++s) m.carte_in_mano[static_cast<size_t>(p)][static_cast<size_t>(s)] = 0;
}

}  // namespace

// ---- deal ---------------------------------------------------------------------------------

Mano distribuisci(const std::array<int16_t, 41>& mazzo, int cartaro, Opzioni opzioni, int seme_busso) {
    Mano m;
    m.cartaro = static_cast<uint8_t>(cartaro);
    m.opzioni = opzioni;
    m.seme_busso = static_cast<uint8_t>(seme_busso);
    // Deck index 0 is unused: cards 1..36 go out in packets of twelve, the first to the player
    // after the dealer. With dealer 3, player 1 gets 1..12, player 2 gets 13..24 and player 3 gets
    // 25..36.
    int k = 1;
    int p = prossimo(cartaro);
    for (int pacchetto = 1; pacchetto <= 3; ++pacchetto) {
        auto& riga = m.carte_in_mano[static_cast<size_t>(p)];
        for (int j = 0; j < 12; ++j) {
            const int c = mazzo[static_cast<size_t>(k + j)];
            riga[static_cast<size_t>(j + 1)] = static_cast<uint8_t>(c);
            m.mappa[static_cast<size_t>(p)] |= bit_carta(c);
        }
        ordina_mano(riga, 12);
        k += 12;
        p = prossimo(p);
    }
    // Deck cards 37..40 make the talon.
    for (int i = 0; i < 4; ++i) m.monte[static_cast<size_t>(i)] = static_cast<uint8_t>(mazzo[static_cast<size_t>(37 + i)]);
    // The player after the dealer speaks first and is kept as di_mano, which marks the end of the
    // declaration round in dichiara.
    m.turno = m.di_mano = static_cast<uint8_t>(prossimo(cartaro));
    m.fase = Fase::Dichiarazioni;
    return m;
}

// ---- declarations -------------------------------------------------------------------------

bool dichiarazione_ammessa(int finora, int codice) {
    // Codes outside Passo..Solissimo are refused. Buono is refused while nothing above Passo
    // stands. Once Chiamo or higher stands, Passo and a repeat of the standing word are refused,
    // while other codes pass, lower ones included.
    if (codice < DICH_PASSO || codice > DICH_SOLISSIMO) return false;
    if (finora <= DICH_PASSO && codice == DICH_BUONO) return false;
    if (finora >= DICH_CHIAMO && (codice == DICH_PASSO || codice == finora)) return false;
    return true;
}

void dichiara(Mano& m, int codice) {
    const int t = m.turno;
    // Every word is kept for its speaker, even one that leaves the contract unchanged.
    m.dichiarazioni[static_cast<size_t>(t)] = static_cast<uint8_t>(codice);
    // The first word always stands (a Passo too, until somebody declares); afterwards only a
    // higher declaration raises the contract.
    if (m.dichiarazione == 0 || (codice > m.dichiarazione && codice != DICH_BUONO)) {
        m.dichiarazione = static_cast<uint8_t>(codice);
        m.dichiarante = static_cast<uint8_t>(t);
    }
    m.turno = static_cast<uint8_t>(prossimo(t));
    // The round ends after three words, when the turn is back at the first speaker, so there is a
    // single round.
    if (m.turno != m.di_mano) return;
    if (tutti_passo(m)) {
        m.fase = Fase::TuttiPasso;
        return;
    }
    // Slots from 13 up are cleared and any earlier call is forgotten before the contract's next
    // phase.
    libera_slot_extra(m);
    m.carta_chiamata = 0;
    m.detentore_chiamata = 0;
    // The branch follows the declarer's own word, which is the standing contract. Solissimo starts
    // play with no call or exchange, Solo exchanges without a call, and any other word calls
    // first.
    switch (m.dichiarazioni[m.dichiarante]) {
        case DICH_SOLISSIMO:
            inizia_gioco(m);
            break;
        case DICH_SOLO:
            m.fase = Fase::Scambio;
            break;
        default:
            m.fase = Fase::Chiamata;
            break;
    }
}

// The codes are unsigned, so the product is 1 only when each of the three words is 1.
bool tutti_passo(const Mano& m) { return m.dichiarazioni[1] * m.dichiarazioni[2] * m.dichiarazioni[3] == 1; }

// ---- called card, exchange, return --------------------------------------------------------

bool ha_da_chiamare(const Mano& m) { return (tenute(m, m.dichiarante, 12) & CARTE_ALTE) != CARTE_ALTE; }

bool chiamata_ammessa(const Mano& m, int carta) {
    // A declarer holding all twelve high cards may only call 0, no card. Otherwise the call must
    // be a high card outside the declarer's slots 1..12, and that card may lie in the talon.
    if (!ha_da_chiamare(m)) return carta == 0;
    return carta >= 1 && carta <= NUM_CARTE && (CARTE_ALTE & bit_carta(carta)) != 0 &&
           (tenute(m, m.dichiarante, 12) & bit_carta(carta)) == 0;
}

int detentore(const Mano& m, int carta) {
    // 0 means nobody: an invalid code, a card in the talon, or a card only the declarer holds.
    if (carta < 1 || carta > NUM_CARTE || nel_monte(m, carta)) return 0;
    for (int p = 1; p <= 3; ++p)
        if (p != m.dichiarante && slot_di(m, p, carta, 12) != 0) return p;
    return 0;
}

int chiama(Mano& m, int carta) {
    // Every call moves on to the exchange. A 0 call or a talon card records no holder, so scambia
    // then goes straight to play.
    m.carta_chiamata = static_cast<uint8_t>(carta);
    m.detentore_chiamata = 0;
    m.fase = Fase::Scambio;
    if (carta == 0) return 0;
    const int D = m.dichiarante;
    if (!nel_monte(m, carta)) {
        if (D == 1) {
            // The person's holder keeps an empty slot (GIOCATA) until the returned card fills it.
            for (int P = 2; P <= 3; ++P) {
                const int j = slot_di(m, P, carta, 12);
                if (j == 0) continue;
                m.detentore_chiamata = static_cast<uint8_t>(P);
                m.carte_in_mano[static_cast<size_t>(P)][static_cast<size_t>(j)] = GIOCATA;
                break;
            }
        } else {
            // A computer declarer's holder keeps the card in its slot until the return.
            const int O = D == 2 ? 3 : 2;
            // With a legal call the card is neither the declarer's nor in the talon, so when the
            // other computer lacks it, player 1 holds it.
            m.detentore_chiamata = static_cast<uint8_t>(slot_di(m, O, carta, 12) != 0 ? O : 1);
        }
        auto& riga = m.carte_in_mano[static_cast<size_t>(D)];
        // The called card goes into slot 13 (SLOT_CHIAMATA), and the row is then sorted over
        // thirteen slots.
        riga[SLOT_CHIAMATA] = static_cast<uint8_t>(carta);
        ordina_mano(riga, 13);
    }
    // The declarer's map shows the called card even while it still lies in the talon.
    m.mappa[static_cast<size_t>(D)] |= bit_carta(carta);
    return m.detentore_chiamata;
}

bool scambio_ammesso(const Mano& m, const Azione& a) {
    // Pairs are replayed in order on copies of the talon and the hand, using slots 1..13 when a
    // holder exists. A later pair may take back a card an earlier pair gave, or give one it took;
    // zero pairs pass.
    if (a.coppie > MAX_COPPIE) return false;
    const int D = m.dichiarante;
    std::array<uint8_t, 4> monte = m.monte;
    Carte mano = tenute(m, D, slot_scambio(m));
    for (int i = 0; i < a.coppie; ++i) {
        const int t = a.dal_monte[static_cast<size_t>(i)], h = a.dalla_mano[static_cast<size_t>(i)];
        // The given card must be in the hand as it stands after the earlier pairs.
        if (t < 1 || t > NUM_CARTE || h < 1 || h > NUM_CARTE || (mano & bit_carta(h)) == 0) return false;
        bool trovata = false;
        // Only the first talon copy of the taken card is swapped, and a taken card missing from
        // the talon refuses the whole exchange.
        for (uint8_t& c : monte)
            if (c == t) {
                c = static_cast<uint8_t>(h);
                trovata = true;
                break;
            }
        if (!trovata) return false;
        mano = (mano & ~bit_carta(h)) | bit_carta(t);
    }
    return true;
}

void scambia(Mano& m, const Azione& a) {
    const int D = m.dichiarante;
    auto& riga = m.carte_in_mano[static_cast<size_t>(D)];
    for (int i = 0; i < a.coppie; ++i) {
        const int t = a.dal_monte[static_cast<size_t>(i)], h = a.dalla_mano[static_cast<size_t>(i)];
        // Relies on scambio_ammesso having passed: the given card is looked up in slots 1..13, and
        // the taken card is written into that same slot.
        const int s = slot_di(m, D, h, 13);
        for (uint8_t& c : m.monte)
            if (c == t) {
                c = static_cast<uint8_t>(h);
                break;
            }
        riga[static_cast<size_t>(s)] = static_cast<uint8_t>(t);
        // A computer declarer forgets a card it puts back at once; a card taken stays unmarked.
        if (D != 1) m.mappa[static_cast<size_t>(D)] &= ~bit_carta(h);
    }
    // The person's hand is laid out again after an exchange.
    if (D == 1 && a.coppie > 0) ordina_mano(riga, slot_scambio(m));
    // With a holder recorded the declarer still owes a card; otherwise play begins.
    if (m.detentore_chiamata != 0) m.fase = Fase::Restituzione;
    else inizia_gioco(m);
}

bool restituzione_ammessa(const Mano& m, int carta) {
    // Any card in the declarer's slots 1..13 may be returned.
    return carta >= 1 && carta <= NUM_CARTE && slot_di(m, m.dichiarante, carta, 13) != 0;
}

void restituisci(Mano& m, int carta) {
    const int D = m.dichiarante, R = m.detentore_chiamata;
    auto& d = m.carte_in_mano[static_cast<size_t>(D)];
    auto& r = m.carte_in_mano[static_cast<size_t>(R)];
    // The holder's slot: the empty one the person's call left, or the called card a computer
    // declarer's holder still shows.
    if (const int s = slot_di(m, R, D == 1 ? GIOCATA : m.carta_chiamata, 12); s != 0)
        r[static_cast<size_t>(s)] = static_cast<uint8_t>(carta);
    // The card given takes the place of slot 13, which keeps its copy as the table leaves it.
    if (const int s = slot_di(m, D, carta, 13); s != 0) d[static_cast<size_t>(s)] = d[SLOT_CHIAMATA];
    // Both rows are sorted over twelve slots only, so the declarer's slot 13 stays out of the
    // order and out of the maps that inizia_gioco rebuilds.
    ordina_mano(d, 12);
    ordina_mano(r, 12);
    inizia_gioco(m);
}

// The declarer leads only in a Solo or Solissimo whose option is set. Otherwise the first speaker
// leads, and di_mano still holds that speaker from the deal.
int primo_di_mano(const Mano& m) {
    if ((m.dichiarazione == DICH_SOLO && m.opzioni.solo_di_mano) ||
        (m.dichiarazione == DICH_SOLISSIMO && m.opzioni.solissimo_di_mano))
        return m.dichiarante;
    return m.di_mano;
}

// ---- tricks -------------------------------------------------------------------------------

bool carta_legale(const Mano& m, int carta) {
    return carta >= 1 && carta <= NUM_CARTE && (carte_legali(m) & bit_carta(carta)) != 0;
}

bool segnale_mostrato(const Mano& m) {
    // The table counts the card about to be played: it is shown up to the 33rd.
    if (m.carte_giocate >= 33) return false;
    // Before the last trick, players 2 and 3 always show their signal. Player 1 shows it only when
    // leading and when its own word is not the contract.
    if (m.turno != 1) return true;
    return m.di_mano == 1 && m.dichiarazioni[1] != m.dichiarazione;
}

void gioca(Mano& m, int carta, int segnale) {
    const int p = m.turno;
    auto& riga = m.carte_in_mano[static_cast<size_t>(p)];
    // The card's slot among 1..12, eight slots at a time.
    uint64_t prima, dopo;
    // Slots 1..8 and 9..16 are read as two words, and only the low four bytes of the second, slots
    // 9..12, are kept. XOR with the card repeated in every byte zeroes the matching byte. For a
    // card in slot 3 on a little-endian host, bit 23 is flagged, 23 / 8 = 2, and the slot is 1 + 2
    // = 3.
    std::memcpy(&prima, &riga[1], 8);
    std::memcpy(&dopo, &riga[9], 8);
    const uint64_t cerca = 0x0101010101010101ull * static_cast<uint8_t>(carta);
    const uint64_t in_prima = byte_zero(prima ^ cerca), in_dopo = byte_zero(dopo ^ cerca) & 0xFFFFFFFFull;
    if (in_prima != 0 || in_dopo != 0) {
        const int s = in_prima != 0 ? 1 + std::countr_zero(in_prima) / 8 : 9 + std::countr_zero(in_dopo) / 8;
        // The slot keeps the card with GIOCATA added, so coerente can still read which card was
        // played there; a card not found leaves the row unchanged.
        riga[static_cast<size_t>(s)] = static_cast<uint8_t>(carta + GIOCATA);
    }
    const Carte b = bit_carta(carta);
    m.mappa[static_cast<size_t>(p)] &= ~b;
    m.giocate |= b;
    // carte_tavolo is indexed by player, not by the order of play; di_mano is the trick's leader.
    m.carte_tavolo[static_cast<size_t>(p)] = static_cast<uint8_t>(carta);
    m.segnale[static_cast<size_t>(p)] = static_cast<uint8_t>(segnale);
    ++m.carte_giocate;
    // After a trick's third card the turn stays put until chiudi_presa hands it to the winner.
    if (m.carte_giocate % 3 != 0) m.turno = static_cast<uint8_t>(prossimo(p));
}

bool presa_completa(const Mano& m) {
    return m.fase == Fase::Gioco && m.carte_tavolo[1] != 0 && m.carte_tavolo[2] != 0 && m.carte_tavolo[3] != 0;
}

Presa valuta_presa(const std::array<uint8_t, 4>& carte, const std::array<uint8_t, 4>& segnale, int capo) {
    Presa r;
    r.capo = capo;
    r.carte = carte;
    const int c1 = carte[1], c2 = carte[2], c3 = carte[3];
    // A Busso signal counts only when player 3 leads, and it sets the trick's seme_busso to the
    // suit of player 3's card.
    if (capo == 3 && segnale[3] == SEGNALE_BUSSO) r.seme_busso = SEME_DI[static_cast<size_t>(c3)];
    // By rank, highest first; equal ranks (of different suits) keep the players' order.
    const int f1 = FORZA_DI[static_cast<size_t>(c1)], f2 = FORZA_DI[static_cast<size_t>(c2)],
              f3 = FORZA_DI[static_cast<size_t>(c3)];
    // Each position is 1 plus the number of cards ranked above it, with ties going to the lower
    // player, so the positions form 1..3. For example f1=5, f2=8, f3=5 gives posto1 2, posto2 1
    // and posto3 3.
    const auto posto1 = static_cast<size_t>(1 + (f2 > f1) + (f3 > f1));
    const auto posto2 = static_cast<size_t>(1 + (f1 >= f2) + (f3 > f2));
    const auto posto3 = static_cast<size_t>(1 + (f1 >= f3) + (f2 >= f3));
    r.ordinate[posto1] = static_cast<uint8_t>(c1);
    r.ordinate[posto2] = static_cast<uint8_t>(c2);
    r.ordinate[posto3] = static_cast<uint8_t>(c3);
    r.ordine[posto1] = 1;
    r.ordine[posto2] = 2;
    r.ordine[posto3] = 3;
    // The highest card of the suit led; the leader's card is of that suit, so there is one.
    const int uscito = SEME_DI[carte[static_cast<size_t>(capo)]];
    const int k1 = SEME_DI[static_cast<size_t>(c1)] == uscito ? f1 : 0;
    const int k2 = SEME_DI[static_cast<size_t>(c2)] == uscito ? f2 : 0;
    const int k3 = SEME_DI[static_cast<size_t>(c3)] == uscito ? f3 : 0;
    // Off-suit cards count as rank 0 and a tie keeps the earlier player; w is a player number, not
    // a position. If capo 2 leads rank 4, player 1 is off-suit and player 3 follows with rank 9, w
    // goes 2 and then 3.
    int w = k2 > k1 ? 2 : 1;
    w = k3 > (w == 2 ? k2 : k1) ? 3 : w;
    r.vincitore = w;
    r.punti = PUNTI_DI[static_cast<size_t>(c1)] + PUNTI_DI[static_cast<size_t>(c2)] + PUNTI_DI[static_cast<size_t>(c3)];
    r.terzi = TERZI_DI[static_cast<size_t>(c1)] + TERZI_DI[static_cast<size_t>(c2)] + TERZI_DI[static_cast<size_t>(c3)];
    return r;
}

Presa chiudi_presa(Mano& m) {
    Presa r = valuta_presa(m.carte_tavolo, m.segnale, m.di_mano);
    // carte_giocate is a multiple of 3 here, so 36 cards make trick 12.
    r.numero = m.carte_giocate / 3;
    if (r.seme_busso != 0) m.seme_busso = static_cast<uint8_t>(r.seme_busso);
    m.segnale = {};
    const int w = r.vincitore;
    // The winner leads next, and di_mano is what valuta_presa reads as capo.
    m.turno = m.di_mano = static_cast<uint8_t>(w);
    const auto wi = static_cast<size_t>(w);
    // The trick's double sum is added to the stored float, which is rounded back once per trick.
    m.punti[wi] = static_cast<float>(m.punti[wi] + r.punti);
    m.terzi[wi] = static_cast<uint8_t>(m.terzi[wi] + r.terzi);
    ++m.prese[wi];
    m.carte_tavolo = {};
    if (m.carte_giocate == 36) m.fase = Fase::Finita;
    return r;
}

bool finita(const Mano& m) { return m.fase == Fase::Finita; }

Risultato risultato(const Mano& m) {
    Risultato r;
    // turno is the last trick's winner, left there by the final chiudi_presa.
    const int T = m.turno, D = m.dichiarante;
    const auto ti = static_cast<size_t>(T);
    r.dichiarante = D;
    r.contratto = m.dichiarazione;
    r.ultimo = T;
    r.carte = m.punti;
    for (int p = 1; p <= 3; ++p) r.terzi[static_cast<size_t>(p)] = m.terzi[static_cast<size_t>(p)];
    double monte = 0;
    // The talon goes to the last trick's winner, along with one more point, which also counts as 3
    // thirds.
    for (uint8_t c : m.monte) {
        monte += Punti_Carta[static_cast<size_t>(ValCarta(c))];
        r.terzi[ti] += TERZI[static_cast<size_t>(ValCarta(c))];
    }
    r.carte[ti] = static_cast<float>(r.carte[ti] + monte);
    r.carte[ti] = r.carte[ti] + 1.0f;
    r.terzi[ti] += 3;

    // The stake is 2, 4 or 8 by contract, 0 for any other code. It is doubled for a cappotto: all
    // 12 tricks to the pair together, or all 12 to the declarer.
    const int b = m.dichiarazione == DICH_CHIAMO ? 2 : m.dichiarazione == DICH_SOLO ? 4 : m.dichiarazione == DICH_SOLISSIMO ? 8 : 0;
    const auto c1 = static_cast<size_t>(m.coppia[1]), c2 = static_cast<size_t>(m.coppia[2]);
    r.cappotto = m.prese[c1] + m.prese[c2] == 12 || m.prese[static_cast<size_t>(D)] == 12;
    const int posta = b * (r.cappotto ? 2 : 1);
    const float coppia = r.carte[c1] + r.carte[c2];
    const float solo = r.carte[static_cast<size_t>(D)];
    // The declarer wins only when the pair's card points together stay below the declarer's, so a
    // tie goes to the pair.
    r.vince_dichiarante = !(coppia >= solo);
    const int al_dichiarante = r.vince_dichiarante ? posta : -posta;
    r.punti[static_cast<size_t>(D)] = al_dichiarante;
    // The pair splits the opposite stake. A won Solo without cappotto gives +4 to the declarer and
    // -2 to each of the others; every stake is even, so the three always sum to zero.
    r.punti[c1] = r.punti[c2] = -al_dichiarante / 2;
    return r;
}

// ---- actions ------------------------------------------------------------------------------

int chi_decide(const Mano& m) {
    switch (m.fase) {
        case Fase::Dichiarazioni:
            return m.turno;
        case Fase::Chiamata:
        case Fase::Scambio:
        case Fase::Restituzione:
            return m.dichiarante;
        case Fase::Gioco:
            // 0 while a full trick waits to be closed. applica closes it at once, so this shows
            // only after a direct call to gioca.
            return presa_completa(m) ? 0 : m.turno;
        default:
            return 0;
    }
}

bool legale(const Mano& m, const Azione& a) {
    // An action is accepted only in its own phase. A play is also refused while a full trick
    // waits, and when its signal code is above SEGNALE_STRISCIO.
    switch (a.tipo) {
        case Azione::Dichiara:
            return m.fase == Fase::Dichiarazioni && dichiarazione_ammessa(m.dichiarazione, a.carta);
        case Azione::Chiama:
            return m.fase == Fase::Chiamata && chiamata_ammessa(m, a.carta);
        case Azione::Scambia:
            return m.fase == Fase::Scambio && scambio_ammesso(m, a);
        case Azione::Restituisci:
            return m.fase == Fase::Restituzione && restituzione_ammessa(m, a.carta);
        case Azione::Gioca:
            return m.fase == Fase::Gioco && !presa_completa(m) && a.segnale <= SEGNALE_STRISCIO &&
                   carta_legale(m, a.carta);
    }
    return false;
}

bool applica(Mano& m, const Azione& a) {
    // An illegal action leaves the hand untouched.
    if (!legale(m, a)) return false;
    switch (a.tipo) {
        case Azione::Dichiara:
            dichiara(m, a.carta);
            break;
        case Azione::Chiama:
            chiama(m, a.carta);
            break;
        case Azione::Scambia:
            scambia(m, a);
            break;
        case Azione::Restituisci:
            restituisci(m, a.carta);
            break;
        case Azione::Gioca:
            gioca(m, a.carta, a.segnale);
            // Each third card closes its trick at once, so the next caller already sees the
            // winner's turn.
            if (m.carte_giocate % 3 == 0) chiudi_presa(m);
            break;
    }
    return true;
}

// Thirteen entries cover the longest list, the return's slots 1..13; the result is the count
// filled.
int azioni_legali(const Mano& m, std::array<Azione, 13>& out) {
    int n = 0;
    switch (m.fase) {
        case Fase::Dichiarazioni:
            for (int c = DICH_PASSO; c <= DICH_SOLISSIMO; ++c)
                if (dichiarazione_ammessa(m.dichiarazione, c)) out[static_cast<size_t>(n++)] = Azione::dichiara(c);
            break;
        case Fase::Chiamata:
            if (!ha_da_chiamare(m)) {
                out[static_cast<size_t>(n++)] = Azione::chiama(0);
                break;
            }
            for (Carte c = CARTE_ALTE & ~tenute(m, m.dichiarante, 12); c != 0; c &= c - 1)
                out[static_cast<size_t>(n++)] = Azione::chiama(std::countr_zero(c));
            break;
        case Fase::Scambio:
            // The exchange is offered as a single Azione::scambia(); its pairs are not enumerated.
            out[static_cast<size_t>(n++)] = Azione::scambia();
            break;
        case Fase::Restituzione:
            for (int s = 1; s <= 13; ++s) {
                const int c = m.carte_in_mano[m.dichiarante][static_cast<size_t>(s)];
                if (c >= 1 && c <= NUM_CARTE) out[static_cast<size_t>(n++)] = Azione::restituisci(c);
            }
            break;
        case Fase::Gioco:
            if (presa_completa(m)) break;
            for (Carte c = carte_legali(m); c != 0; c &= c - 1)
                out[static_cast<size_t>(n++)] = Azione::gioca(std::countr_zero(c));
            break;
        default:
            break;
    }
    return n;
}

// ---- checks -------------------------------------------------------------------------------

bool coerente(const Mano& m) {
    // volte counts how often each card code appears across the hands' slots and the talon.
    std::array<int, NUM_CARTE + 1> volte{};
    const bool in_gioco = m.fase == Fase::Gioco || m.fase == Fase::Finita;
    const bool contratto = m.fase == Fase::Scambio || m.fase == Fase::Restituzione;
    // During the exchange and the return, slot 13 holds the called card and is counted. In play a
    // copy may be left there, so only slots 1..12 are counted.
    const int ultimo_slot = contratto ? 13 : 12;
    for (int p = 1; p <= 3; ++p)
        for (int s = 1; s <= ultimo_slot; ++s) {
            int c = m.carte_in_mano[static_cast<size_t>(p)][static_cast<size_t>(s)];
            if (c == 0 && s == 13) continue;
            // The person's holder shows an empty slot until the return.
            if (c == GIOCATA && contratto && m.dichiarante == 1 && p == m.detentore_chiamata) continue;
            // In play a played slot is decoded back to its card, so each of the 40 cards still
            // counts once.
            if (c > GIOCATA && in_gioco) c -= GIOCATA;
            if (c < 1 || c > NUM_CARTE) return false;
            ++volte[static_cast<size_t>(c)];
        }
    for (uint8_t c : m.monte) {
        if (c < 1 || c > NUM_CARTE) return false;
        ++volte[c];
    }
    for (int c = 1; c <= NUM_CARTE; ++c) {
        int attese = 1;
        // A computer declarer's holder still shows the called card it has handed over.
        if (contratto && c == m.carta_chiamata && m.detentore_chiamata != 0 && m.dichiarante != 1) attese = 2;
        if (volte[static_cast<size_t>(c)] != attese) return false;
    }
    // Before play, the count of each card is the only check.
    if (!in_gioco) return true;

    // Played cards, maps, tricks and points agree with the slots.
    int segnate = 0;
    // Each player's map must equal the unplayed cards in slots 1..12, and each played slot's card
    // must be in giocate.
    for (int p = 1; p <= 3; ++p) {
        Carte tenute_p = 0;
        for (int s = 1; s <= 12; ++s) {
            const int c = m.carte_in_mano[static_cast<size_t>(p)][static_cast<size_t>(s)];
            if (c > GIOCATA) {
                ++segnate;
                if ((m.giocate & bit_carta(c - GIOCATA)) == 0) return false;
            } else {
                tenute_p |= bit_carta(c);
            }
        }
        if (tenute_p != m.mappa[static_cast<size_t>(p)]) return false;
    }
    // Played slots, the count of plays and the giocate set must all agree.
    if (segnate != m.carte_giocate || conta(m.giocate) != m.carte_giocate) return false;
    int sul_tavolo = 0, terzi_tavolo = 0;
    for (int p = 1; p <= 3; ++p) {
        const int c = m.carte_tavolo[static_cast<size_t>(p)];
        if (c == 0) continue;
        if ((m.giocate & bit_carta(c)) == 0) return false;
        ++sul_tavolo;
        terzi_tavolo += TERZI[static_cast<size_t>(ValCarta(c))];
    }
    // The table holds carte_giocate mod 3 cards, or 3 when a full trick is not closed yet. After 7
    // cards, one card is on the table and 2 tricks are closed.
    if (sul_tavolo != m.carte_giocate % 3 && !(sul_tavolo == 3 && m.carte_giocate % 3 == 0)) return false;
    const int chiuse = (m.carte_giocate - sul_tavolo) / 3;
    if (m.prese[1] + m.prese[2] + m.prese[3] != chiuse) return false;
    int terzi_giocati = 0;
    // The talon's thirds are left out here, since risultato adds them only at the end.
    for (Carte g = m.giocate; g != 0; g &= g - 1) terzi_giocati += TERZI[static_cast<size_t>(ValCarta(std::countr_zero(g)))];
    return m.terzi[1] + m.terzi[2] + m.terzi[3] + terzi_tavolo == terzi_giocati;
}

}  // namespace velastro::regole
