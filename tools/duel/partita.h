#pragma once
// One hand played on the rules model alone, each seat by the expert or by the fixed rules.
#include <array>
#include <cstdint>
#include <vector>

#include "rules/mano.h"
#include "search/esperto.h"
#include "search/vista.h"

namespace velastro::duello {

// Which decisions of a seat the expert makes (the others follow the fixed rules).
enum Fasi : unsigned {
    NESSUNA = 0,
    DICHIARAZIONE = 1,
    CHIAMATA = 2,
    SCAMBIO = 4,
    RESTITUZIONE = 8,
    CARTE = 16,
    TUTTE = 31,
};

struct Esito {
    bool giocata = false;  // false: all three passed
    regole::Risultato risultato;
    int decisioni_esperto = 0;
};

// The deck for deal `seme`: a shuffle of the forty cards, and its dealer.
std::array<int16_t, 41> mazzo_di(uint64_t seme);
int cartaro_di(uint64_t seme);

// Plays the deal of `seme`: seat p's decisions in `esperto[p]` by the expert, the rest by the
// fixed rules; each seat draws its own random numbers from `seme`, whoever else plays.
// `imposta[p]`, when not 0, is the declaration seat p makes whatever its player would say.
Esito gioca(uint64_t seme, const std::array<unsigned, 4>& esperto, const esperto::Parametri& parametri = {},
            const std::array<int, 4>& imposta = {});

// The view of `seat` at its declaration in the deal of `seme`, the seats before it bidding by
// the fixed rules.
esperto::Vista vista_alla_dichiarazione(uint64_t seme, int seat);

}  // namespace velastro::duello
