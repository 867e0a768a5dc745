#pragma once
// What a computer player reads when it decides, and the small questions every one of its
// decisions is built from. A decision is a function of a seat's view and a random source: it
// returns its choice and changes nothing else.
//
// The view holds the seat's own hand slots and holding map, the cards played so far in the hand,
// the trick on the table with its signals, the roles, the knocked suit the pair remembers, and
// the talon. The talon is read where the game's computer players have always read it: the bid
// looks for the Re of its long suit there (while the talon still lies face down), and the
// declarer's lead counts a Re in the talon as safe.
#include <array>
#include <cstdint>

#include "rules/mano.h"

namespace velastro::ai {

using regole::Carte;

struct Vista {
    int io = 0;  // the seat that decides, 1..3
    // Its hand in the table's slot encoding (slot 13 the called card while a Chiamo declarer
    // holds thirteen; a played card stays in its slot as code + GIOCATA).
    std::array<uint8_t, regole::SLOT_MANO> mano{};
    Carte mappa = 0;    // what its holding map shows it holds; the decisions trust it, not the slots
    Carte giocate = 0;  // the cards played so far in this hand
    std::array<uint8_t, 4> monte{};    // the talon
    std::array<uint8_t, 4> tavolo{};   // [1..3] the trick so far, 0 where a player has not played
    std::array<uint8_t, 4> segnale{};  // [1..3] the signals given with those cards
    int di_mano = 0;        // the leader of the trick (the first speaker while declaring)
    int dichiarante = 0;
    int dichiarazione = 0;  // the highest declaration so far
    std::array<uint8_t, 3> coppia{};  // [1..2] the pair against the declarer
    int seme_busso = 0;     // the suit the pair is to return after a Busso, 0 none
    int carte_giocate = 0;  // cards played in this hand, the one about to be chosen not counted
    int carta_chiamata = 0;
    int detentore_chiamata = 0;
};

// The view of seat `giocatore` of a hand of the rules library.
Vista vista(const regole::Mano& m, int giocatore);

// Where a decision draws its random numbers. `rinnova` is asked for where the game has always
// reseeded its generator before a draw (the table reseeds from its clock; a playout may ignore it).
class Sorte {
public:
    virtual double uniforme() = 0;  // uniform in [0, 1)
    virtual void rinnova() = 0;

protected:
    ~Sorte() = default;
};

// ---- the questions --------------------------------------------------------------------------

// How many cards of suit `seme` the seat's map shows.
inline int quante(const Vista& v, int seme) { return regole::conta(v.mappa & regole::carte_del_seme(seme)); }
// Whether the map shows value `valore` of suit `seme`.
inline bool ce(const Vista& v, int seme, int valore) { return (v.mappa & regole::bit_carta(Codice(seme, valore))) != 0; }
// Whether card `carta` lies in the talon.
bool nel_monte(const Vista& v, int carta);
// Whether value `valore` of suit `seme` has been played in this hand.
inline bool uscita(const Vista& v, int valore, int seme) {
    return (v.giocate & regole::bit_carta(Codice(seme, valore))) != 0;
}
// Whether `carta` is not outranked by the card of either other player on the table; ranks only,
// whatever their suits, and an empty place counts as a Re.
bool vincente(const Vista& v, int carta);
// The first of the seat's slots 1..n holding `carta` unplayed, 0 if none.
int trova(const Vista& v, int carta, int n);

}  // namespace velastro::ai
