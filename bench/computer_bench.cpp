// Benchmarks of hands played on the rules library with all three seats deciding by the computer
// players' rules (ai/): what a search or a hint pays for a playout that plays like the game.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "ai/decisioni.h"
#include "rules/mano.h"

namespace velastro::banco {
namespace {

using regole::Azione;
using regole::Fase;
using regole::Mano;

constexpr uint64_t SEME_COMPUTER = 20270101;
constexpr size_t MANI_PRONTE = 4096;  // a power of two: the index wraps with a mask

// The decisions' draws (xorshift64); a playout needs no reseed.
class Generatore final : public ai::Sorte {
public:
    explicit Generatore(uint64_t s) : s_(s) {}
    uint64_t prossimo() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double uniforme() override { return static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
    void rinnova() override {}
    uint32_t intero(uint32_t n) { return static_cast<uint32_t>(((prossimo() >> 32) * n) >> 32); }

private:
    uint64_t s_;
};

Mano distribuzione(Generatore& g) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (uint32_t i = 40; i > 1; --i) std::swap(mazzo[i], mazzo[1 + g.intero(i)]);
    return regole::distribuisci(mazzo, 1 + static_cast<int>(g.intero(3)));
}

// The contract by the computer players: declarations, call, exchange and return. True when the
// hand reaches its first lead, false after an all-pass.
bool contratto(Mano& m, Generatore& g) {
    while (m.fase != Fase::Gioco) {
        const int chi = regole::chi_decide(m);
        if (chi == 0) return false;
        const ai::Vista v = ai::vista(m, chi);
        switch (m.fase) {
            case Fase::Dichiarazioni: regole::dichiara(m, ai::dichiarazione(v)); break;
            case Fase::Chiamata: regole::chiama(m, ai::chiamata(v)); break;
            case Fase::Scambio: regole::scambia(m, ai::scambio(v, g)); break;
            case Fase::Restituzione: regole::restituisci(m, ai::restituzione(v, g)); break;
            default: return false;
        }
    }
    return true;
}

// The tricks to the end, each card chosen by the computer players' rules for the seat on turn;
// returns the declarer's points.
int prese(Mano& m, Generatore& g) {
    while (m.fase == Fase::Gioco) {
        const ai::Giocata scelta = ai::gioca(ai::vista(m, m.turno), g);
        regole::gioca(m, scelta.carta, scelta.segnale);
        m.seme_busso = static_cast<uint8_t>(scelta.seme_busso);
        if (m.carte_giocate % 3 == 0) regole::chiudi_presa(m);
    }
    return regole::risultato(m).punti[m.dichiarante];
}

// Hands at their first lead after a contract made by the computer players.
const std::vector<Mano>& mani_pronte() {
    static const std::vector<Mano> mani = [] {
        std::vector<Mano> v;
        Generatore g{SEME_COMPUTER};
        while (v.size() < MANI_PRONTE) {
            Mano m = distribuzione(g);
            if (contratto(m, g)) v.push_back(m);
        }
        return v;
    }();
    return mani;
}

// One item is one hand played from its first lead to its result, every seat by the computer
// players' rules: a copy of a prepared hand, 36 decisions with their views, 12 tricks, the result.
void BM_ManoComputer(benchmark::State& state) {
    const std::vector<Mano>& mani = mani_pronte();
    Generatore g{SEME_COMPUTER ^ 0x5DEECE66Dull};
    size_t i = 0;
    int64_t somma = 0;
    for (auto _ : state) {
        Mano m = mani[i++ & (MANI_PRONTE - 1)];
        somma += prese(m, g);
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = playouts from the first lead");
}
BENCHMARK(BM_ManoComputer);

// One item is one whole hand from the deal by the computer players: a shuffle, the deal with its
// sort, the declarations, call, exchange and return, then the tricks (an all-pass ends the item).
void BM_ManoInteraComputer(benchmark::State& state) {
    Generatore g{SEME_COMPUTER ^ 0xB5297A4Dull};
    int64_t somma = 0;
    for (auto _ : state) {
        Mano m = distribuzione(g);
        if (contratto(m, g)) somma += prese(m, g);
    }
    benchmark::DoNotOptimize(somma);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = hands from the deal");
}
BENCHMARK(BM_ManoInteraComputer);

}  // namespace
}  // namespace velastro::banco
