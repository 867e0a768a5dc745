#pragma once
// The computer players' fixed rules as pure functions on the rules model: the bid from a few
// counts, the call of the first missing top card, the exchange of the talon's top cards for low
// ones, the return of a low card, the declarer's lead from a suit its top cards command, the
// pair's lead with its signals and the answer to a partner's Busso, the follows and the table's
// random draw when a rule names no card. They read the holding maps and the slots as the table
// does, so that on the same hand they choose what the table's players choose.
//
// This copy serves the duel and the tests of the expert players until the table's players are
// themselves made of pure functions; it is meant to be swapped for those then.
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/mano.h"

namespace velastro::classico {

// The random draws of one seat (splitmix64), uniform in [0, 1) as the table's.
struct Dado {
    uint64_t s;
    explicit Dado(uint64_t seme) : s(seme) {}
    uint64_t prossimo() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniforme() { return static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
};

// A decision and what it leaves in the table's memory of a partner's Busso (the suit to lead
// back at the pair's next lead, 0 none). The table keeps that memory in the hand's seme_busso.
struct Decisione {
    regole::Azione azione;
    int seme_busso = 0;
};

// The decision of chi_decide(m) by the fixed rules; a card the rules do not name is drawn with
// `dado` as the table draws it.
Decisione decidi(const regole::Mano& m, Dado& dado);

// The talon exchange step by step (card taken, card put back), as the table makes it; the
// action decidi() gives has the same cards in and out of the talon in at most four pairs.
std::vector<std::pair<int, int>> passi_scambio(const regole::Mano& m, Dado& dado);

// The card play in two steps, for tests that compare with the table: the card the rules name
// (0: none, the table draws one), its signal and the Busso memory after the choice.
struct SceltaCarta {
    int carta = 0;
    int segnale = 0;
    int seme_busso = 0;
    bool segue = false;  // the player follows a card led (the draw must then follow suit)
};
SceltaCarta scelta_carta(const regole::Mano& m);
// Whether the table's draw may give `carta` to the player to move.
bool estraibile(const regole::Mano& m, bool segue, int carta);
// The table's draw.
int carta_a_caso(const regole::Mano& m, bool segue, Dado& dado);

}  // namespace velastro::classico
