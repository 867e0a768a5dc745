#pragma once
// Deals consistent with what a seat knows: every card the seat cannot place goes to one of the
// places it cannot see (the other hands, the talon when unseen) so that each place gets as many
// cards as it holds, no player gets a card of a suit it has shown void, and the cards known to
// lie with a player stay there. Every such deal is equally likely; how likely the others'
// declarations and signals make it is a weight of its own (stima.h).
#include <array>
#include <cstdint>

#include "rules/mano.h"
#include "search/vista.h"

namespace velastro::ricerca {

// A small random generator of our own, so that a seed gives the same draws everywhere.
struct Generatore {  // splitmix64
    uint64_t s;
    explicit Generatore(uint64_t seme) : s(seme ^ 0x6A09E667F3BCC909ull) {}
    uint64_t prossimo() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n).
    int intero(int n) { return static_cast<int>((prossimo() >> 11) % static_cast<uint64_t>(n)); }
    double uniforme() { return static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
};

// One arrangement of the cards: each player's cards now and the talon now.
struct Mondo {
    std::array<regole::Carte, 4> mani{};
    regole::Carte monte = 0;
};

// How to share out cards among three places (the two other players and the talon) by suit:
// how many of each suit go where, counted and drawn so that every deal is equally likely.
class Ripartizione {
public:
    Ripartizione() = default;
    // `carte` to share; `capacita` the places' free room (adding up to the cards); `ammesso[s][k]`
    // whether place k may get cards of suit s (0..3).
    Ripartizione(regole::Carte carte, std::array<int, 3> capacita, const std::array<std::array<bool, 3>, 4>& ammesso);
    double totale() const { return tabella_[0][0][0]; }
    // Draws one sharing: the cards of each place.
    std::array<regole::Carte, 3> estrai(Generatore& g) const;

private:
    regole::Carte carte_ = 0;
    std::array<int, 3> capacita_{};
    std::array<std::array<bool, 3>, 4> ammesso_{};
    std::array<int, 4> per_seme_{};
    // [s][a][b]: the ways to share suits s..3 when a and b cards already went to places 0 and 1.
    std::array<std::array<std::array<double, 13>, 13>, 5> tabella_{};
};

class Campionatore {
public:
    explicit Campionatore(const esperto::Vista& v);
    // False when no deal fits (a view that cannot arise in a game).
    bool possibile() const { return modi_dich_ + modi_monte_ > 0; }
    Mondo estrai(Generatore& g) const;

private:
    Mondo fisso_{};               // what the seat knows for sure
    std::array<int, 3> posto_{};  // the two other players, and 0 for the talon
    int dichiarante_ = 0;
    // The called card when the seat only knows it is with the declarer or in the talon (see
    // Vista::dichiarante_o_monte); 0 when there is none.
    int vincolata_ = 0;
    Ripartizione con_dich_, con_monte_;  // the rest, with that card at the declarer or in the talon
    double modi_dich_ = 0, modi_monte_ = 0;
};

}  // namespace velastro::ricerca
