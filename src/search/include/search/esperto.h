#pragma once
// The expert player: every decision of a seat, made from that seat's Vista alone. It deals the
// cards it cannot see in many ways that fit what it has seen (weighing each deal by how well it
// explains the others' declarations and signals), plays each deal out for every choice it has,
// and takes the choice worth most match points on average.
//
// The number of deals and the depth of the searches are fixed, never timed: the same Vista and
// seed give the same decision on any machine.
#include <cstdint>

#include "rules/mano.h"
#include "search/vista.h"

namespace velastro::esperto {

struct Parametri {
    int mondi_carta = 32;         // deals sampled for a card
    int prese_esatte = 6;         // tricks left from which a deal is searched exactly
    int margine = 3;              // thirds around the winning line that still count as better
    int mondi_dichiarazione = 48;  // deals sampled for a declaration
    int mondi_scambio = 16;        // deals for each exchange or call tried
    int scambi_provati = 8;        // exchanges weighed by play (the best by a quick count)
    int mondi_restituzione = 16;
    // Extra match points a contract must promise over passing before the expert declares it.
    double prudenza = 0.0;
};

// The action seat v.io takes now; v.turno must be v.io. Throws std::logic_error otherwise.
regole::Azione decidi(const Vista& v, uint64_t seme, const Parametri& parametri = {});

// The same, one phase each.
regole::Azione dichiarazione(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione chiamata(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione scambio(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione restituzione(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione carta(const Vista& v, uint64_t seme, const Parametri& parametri = {});

}  // namespace velastro::esperto
