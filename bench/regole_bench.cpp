// Benchmarks of the rules library alone: random playouts of a hand on the model, and the copy
// of a hand that every search step makes. Positions come from the same fixed seed as the rest.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "rules/mano.h"

namespace velastro::banco {
namespace {

using regole::Azione;
using regole::Carte;
using regole::Fase;
using regole::Mano;

constexpr uint64_t SEME_REGOLE = 20270101;
constexpr size_t MANI_PRONTE = 4096;  // a power of two: the index wraps with a mask

struct Xorshift {
    uint64_t s;
    uint64_t prossimo() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // Uniform enough in [0, n) for n up to 13.
    uint32_t intero(uint32_t n) { return static_cast<uint32_t>(((prossimo() >> 32) * n) >> 32); }
};

Mano distribuzione_a_caso(Xorshift& g) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (uint32_t i = 40; i > 1; --i) std::swap(mazzo[i], mazzo[1 + g.intero(i)]);
    return regole::distribuisci(mazzo, 1 + static_cast<int>(g.intero(3)));
}

// The contract made at random (declarations, call, exchange of up to four pairs, return): true
// when the hand reaches its first lead, false after an all-pass.
bool contratto_a_caso(Mano& m, Xorshift& g) {
    std::array<Azione, 13> azioni;
    while (m.fase != Fase::Gioco) {
        if (m.fase == Fase::TuttiPasso) return false;
        if (m.fase == Fase::Scambio) {
            Azione a = Azione::scambia();
            const int n = m.detentore_chiamata != 0 ? 13 : 12;
            for (uint32_t k = g.intero(5); k > 0; --k) {
                const int s = 1 + static_cast<int>(g.intero(static_cast<uint32_t>(n)));
                const int h = m.carte_in_mano[m.dichiarante][static_cast<size_t>(s)];
                const int t = m.monte[g.intero(4)];
                if (h >= 1 && h <= NUM_CARTE && regole::legale(m, Azione(a).coppia(t, h))) a.coppia(t, h);
            }
            regole::applica(m, a);
            continue;
        }
        const int n = regole::azioni_legali(m, azioni);
        regole::applica(m, azioni[g.intero(static_cast<uint32_t>(n))]);
    }
    return true;
}

// Plays the hand to its end with random legal cards and signals; returns the declarer's points.
int partita_a_caso(Mano& m, Xorshift& g) {
    while (m.fase == Fase::Gioco) {
        const Carte legali = regole::carte_legali(m);
        const int c = regole::k_esima(legali, static_cast<int>(g.intero(static_cast<uint32_t>(regole::conta(legali)))));
        regole::gioca(m, c, static_cast<int>(g.intero(4)));
        if (m.carte_giocate % 3 == 0) regole::chiudi_presa(m);
    }
    return regole::risultato(m).punti[m.dichiarante];
}

// Hands at their first lead, after a random contract.
const std::vector<Mano>& mani_pronte() {
    static const std::vector<Mano> mani = [] {
        std::vector<Mano> v;
        Xorshift g{SEME_REGOLE};
        while (v.size() < MANI_PRONTE) {
            Mano m = distribuzione_a_caso(g);
            if (contratto_a_caso(m, g)) v.push_back(m);
        }
        return v;
    }();
    return mani;
}

// One item is one hand played from its first lead to its result: a copy of a prepared hand,
// 36 random legal cards with signals, 12 tricks closed, the result.
void BM_ManoACaso(benchmark::State& state) {
    const std::vector<Mano>& mani = mani_pronte();
    Xorshift g{SEME_REGOLE ^ 0x5DEECE66Dull};
    size_t i = 0;
    int64_t somma = 0;
    for (auto _ : state) {
        Mano m = mani[i++ & (MANI_PRONTE - 1)];
        somma += partita_a_caso(m, g);
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = playouts from the first lead");
}
BENCHMARK(BM_ManoACaso);

// One item is one whole hand from the deal: a shuffle, the deal with its sort, random
// declarations, call, exchange and return, then the playout (an all-pass ends the item early).
void BM_ManoInteraACaso(benchmark::State& state) {
    Xorshift g{SEME_REGOLE ^ 0xB5297A4Dull};
    int64_t somma = 0;
    for (auto _ : state) {
        Mano m = distribuzione_a_caso(g);
        if (contratto_a_caso(m, g)) somma += partita_a_caso(m, g);
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = hands from the deal");
}
BENCHMARK(BM_ManoInteraACaso);

// One item is one copy of a hand state, from a different prepared hand each time.
void BM_CopiaMano(benchmark::State& state) {
    const std::vector<Mano>& mani = mani_pronte();
    size_t i = 0;
    for (auto _ : state) {
        Mano copia = mani[i++ & (MANI_PRONTE - 1)];
        benchmark::DoNotOptimize(copia);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = copies of " + std::to_string(sizeof(Mano)) + " bytes");
}
BENCHMARK(BM_CopiaMano);

}  // namespace
}  // namespace velastro::banco
