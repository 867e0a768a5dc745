#pragma once
// The expert player: every decision of a seat, made from that seat's Vista alone. It deals the
// cards it cannot see in many ways that fit what it has seen (weighing each deal by how well it
// explains the others' declarations and signals), plays each deal out for every choice it has,
// and takes the choice worth most match points on average.
//
// The number of deals and the depth of the searches are fixed, never timed: the same Vista and
// seed give the same decision on any machine.
#include <array>
#include <cstdint>

#include "rules/mano.h"
#include "search/vista.h"

namespace velastro::esperto {

struct Parametri {
    int mondi_carta = 48;         // deals sampled for a card
    int prese_esatte = 6;         // tricks left from which a deal is searched exactly
    int margine = 3;              // thirds around the winning line that still count as better
    int mondi_dichiarazione = 48;  // deals sampled for a declaration
    int mondi_scambio = 24;        // deals for each exchange or call tried
    int scambi_provati = 8;        // exchanges weighed by play (the best by a quick count)
    int mondi_restituzione = 24;
    // What a contract is worth in match points, read from the chance to win the sampled deals
    // give it (index: the declaration code): a + b * chance. The sampled deals are played with
    // open cards on both sides, and a pair that sees everything beats the declarer far more
    // often than the pairs met at the table do; these lines were fitted to what the expert's
    // contracts actually made against the rule-based players, 5,000 contracts on 2,150 deals.
    // With {-stake, 2 * stake} the chance is taken at its word.
    std::array<std::array<double, 2>, 6> taratura = {{{0, 0}, {0, 0}, {0, 0}, {0.13, 1.02}, {-1.15, 3.35}, {-3.12, 9.90}}};
    // What the seat expects when it passes (it may still defend against another's contract): a
    // contract must promise more.
    double prudenza = 0.15;
    // Contracts are weighed by playing the sampled deals out with the pair unable to see the
    // declarer's cards (true), or with open cards for both sides (false).
    bool dichiarante_sicuro = false;
    // The declarer weighs its cards by playing each sampled deal out with the pair unable to see
    // its cards, instead of the exact search with open cards.
    bool gioco_onesto = false;
};

// The action seat v.io takes now; v.turno must be v.io. Throws std::logic_error otherwise.
regole::Azione decidi(const Vista& v, uint64_t seme, const Parametri& parametri = {});

// What the expert expects of each contract seat v.io may declare now (index: the declaration
// code), in its match points per hand and its chance to win, over the deals it samples.
struct StimaContratto {
    bool ammesso = false;  // the contract outbids what has been declared
    double punti = 0;
    double vittoria = 0;
};
std::array<StimaContratto, 6> stima_contratti(const Vista& v, uint64_t seme, const Parametri& parametri = {});

// The same, one phase each.
regole::Azione dichiarazione(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione chiamata(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione scambio(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione restituzione(const Vista& v, uint64_t seme, const Parametri& parametri = {});
regole::Azione carta(const Vista& v, uint64_t seme, const Parametri& parametri = {});

}  // namespace velastro::esperto
