// Benchmarks of the expert players: each kind of decision over positions drawn from a fixed seed,
// every position decided once. Hands are played on the rules model by the fixed rules up to each
// decision; the exchanges, calls and returns come from contracts declared on purpose.
//
//   velastro_search_bench [--benchmark_filter=REGEX] ...
//
// Besides Google Benchmark's mean, each benchmark reports the median and the worst decision time
// (processor time of the thread, milliseconds) over its positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "classico.h"
#include "rules/mano.h"
#include "search/esperto.h"
#include "search/vista.h"

namespace {

using namespace velastro;
using namespace velastro::regole;
using esperto::Mossa;
using esperto::Vista;

constexpr uint64_t SEME = 20270101;

uint64_t mescola(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

Mano distribuita(uint64_t seme) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    classico::Dado d(mescola(seme));
    for (int i = 40; i > 1; --i) std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(1 + static_cast<int>(d.uniforme() * i))]);
    return distribuisci(mazzo, 1 + static_cast<int>(mescola(seme + 7) % 3));
}

// Positions of one kind of decision: each the view of the seat to act.
struct Posizioni {
    std::vector<Vista> viste;
};

// Hands played by the fixed rules; `contratto` (0: as the rules bid) is declared by the first
// speaker, the others accepting. Every decision of the phase `fase` is kept, up to `quante`.
Posizioni raccogli(Fase fase, int contratto, size_t quante, uint64_t seme) {
    Posizioni out;
    for (uint64_t k = 0; out.viste.size() < quante && k < 100000; ++k) {
        const Mano iniziale = distribuita(seme * 1000003 + k);
        Mano m = iniziale;
        std::vector<Mossa> storia;
        classico::Dado dado(mescola(seme + k));
        while (m.fase != Fase::Finita && m.fase != Fase::TuttiPasso && out.viste.size() < quante) {
            const int p = chi_decide(m);
            if (m.fase == fase) {
                Vista v = esperto::vista_da_storia(iniziale, storia, p);
                std::array<Azione, 13> azioni;
                // Only real choices: a card decision with one legal card takes no time.
                if (fase != Fase::Gioco || v.legali(azioni) > 1) out.viste.push_back(std::move(v));
            }
            Azione a;
            if (m.fase == Fase::Dichiarazioni && contratto != 0)
                a = Azione::dichiara(m.dichiarazione == 0 ? contratto : DICH_BUONO);
            else {
                const classico::Decisione d = classico::decidi(m, dado);
                a = d.azione;
                m.seme_busso = static_cast<uint8_t>(d.seme_busso);
            }
            storia.push_back({p, a});
            applica(m, a);
        }
    }
    return out;
}

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void misura(benchmark::State& state, const Posizioni& pos) {
    std::vector<double> tempi;
    size_t i = 0;
    for (auto _ : state) {
        const Vista& v = pos.viste[i % pos.viste.size()];
        const double t0 = cpu_ms();
        const Azione a = esperto::decidi(v, SEME + i);
        tempi.push_back(cpu_ms() - t0);
        benchmark::DoNotOptimize(a);
        ++i;
    }
    std::sort(tempi.begin(), tempi.end());
    state.counters["median_ms"] = tempi[tempi.size() / 2];
    state.counters["worst_ms"] = tempi.back();
    state.counters["positions"] = static_cast<double>(pos.viste.size());
    state.SetItemsProcessed(state.iterations());
}

const Posizioni& carte() {
    static const Posizioni p = raccogli(Fase::Gioco, 0, 600, SEME);
    return p;
}
const Posizioni& dichiarazioni() {
    static const Posizioni p = raccogli(Fase::Dichiarazioni, 0, 300, SEME + 1);
    return p;
}
const Posizioni& chiamate() {
    static const Posizioni p = raccogli(Fase::Chiamata, DICH_CHIAMO, 100, SEME + 2);
    return p;
}
const Posizioni& scambi(int contratto) {
    static const Posizioni solo = raccogli(Fase::Scambio, DICH_SOLO, 100, SEME + 3);
    static const Posizioni chiamo = raccogli(Fase::Scambio, DICH_CHIAMO, 100, SEME + 4);
    return contratto == DICH_SOLO ? solo : chiamo;
}
const Posizioni& restituzioni() {
    static const Posizioni p = raccogli(Fase::Restituzione, DICH_CHIAMO, 100, SEME + 5);
    return p;
}

// A card with its signal, in the middle of play: 600 positions with at least two legal cards.
void BM_EspertoCarta(benchmark::State& state) { misura(state, carte()); }
BENCHMARK(BM_EspertoCarta)->Iterations(600)->Unit(benchmark::kMillisecond);

// A declaration, at every turn of the bidding as the rules' players bid: 300 positions.
void BM_EspertoDichiarazione(benchmark::State& state) { misura(state, dichiarazioni()); }
BENCHMARK(BM_EspertoDichiarazione)->Iterations(300)->Unit(benchmark::kMillisecond);

// The card to call in a Chiamo: 100 positions.
void BM_EspertoChiamata(benchmark::State& state) { misura(state, chiamate()); }
BENCHMARK(BM_EspertoChiamata)->Iterations(100)->Unit(benchmark::kMillisecond);

// The talon exchange of a Solo (argument 4) and of a Chiamo after the call (3): 100 each.
void BM_EspertoScambio(benchmark::State& state) { misura(state, scambi(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_EspertoScambio)->Arg(DICH_SOLO)->Arg(DICH_CHIAMO)->Iterations(100)->Unit(benchmark::kMillisecond);

// The card given back to the called card's holder: 100 positions.
void BM_EspertoRestituzione(benchmark::State& state) { misura(state, restituzioni()); }
BENCHMARK(BM_EspertoRestituzione)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
