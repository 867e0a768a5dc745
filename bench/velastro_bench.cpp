// Benchmarks: whole hands as the headless command plays them, and each kind of decision of the
// computer players on positions drawn from a fixed seed (the decisions on a seat's view, the
// talon exchange on the table).
//
//   velastro_bench [--benchmark_filter=REGEX] [--benchmark_format=console|json] ...
//
// items_per_second is hands per second for BM_Mani and decisions per second for the others.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai/decisioni.h"
#include "posizioni.h"

namespace velastro::banco {
namespace {

constexpr uint64_t SEME = 20270101;  // every position comes from this seed
constexpr int POSIZIONI = 4096;      // a power of two: the index wraps with a mask

// --- Whole hands ---------------------------------------------------------------------------------

// Matches of `mani` hands, each from its own seed, with every presentation step the headless
// driver takes, the automatic person in the person's chair and every log line written (into
// nothing). One iteration is one match; items are hands.
void BM_Mani(benchmark::State& state) {
    const int mani = static_cast<int>(state.range(0));
    uint64_t seme = 1;
    int64_t giocate = 0;
    for (auto _ : state) {
        CartellaTemporanea cartella;
        Tavolo t;
        AudioMuto audio;
        RegistroNullo registro;
        std::unique_ptr<Persona> persona = persona_automatica();
        DriverHeadless driver(t, persona.get());
        t.driver = &driver;
        t.audio = &audio;
        t.registro = &registro;
        t.seme_partita = seme++;
        t.file_impostazioni = cartella.percorso() / "config.qvz";
        t.impostazioni_durevoli = false;
        t.limite_mani = mani;
        try {
            t.Form_Load();
            t.Form_Activate();
            state.SkipWithError("the match ended before the hand limit");
            break;
        } catch (const Uscita&) {
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        giocate += t.mani_giocate;
        benchmark::DoNotOptimize(registro.byte);
    }
    state.SetItemsProcessed(giocate);
    state.SetLabel("items = hands");
}
BENCHMARK(BM_Mani)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- Decisions -----------------------------------------------------------------------------------

// A fast generator for the draws of the decisions (xorshift64).
class SorteVeloce final : public ai::Sorte {
public:
    double uniforme() override {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return static_cast<double>(s_ >> 11) * 0x1.0p-53;
    }
    void rinnova() override {}

private:
    uint64_t s_ = 0x9E3779B97F4A7C15ull;
};

const std::vector<Posizione>& posizioni_smazzate() {
    static const std::vector<Posizione> v = smazzate(SEME, POSIZIONI);
    return v;
}

const std::vector<Posizione>& posizioni_in_gioco(bool segue, bool del_dichiarante) {
    auto genera = [](bool s, bool d) { return a_meta_mano(SEME + (s ? 2 : 0) + (d ? 1 : 0), POSIZIONI, s, d); };
    static const std::vector<Posizione> v[2][2] = {{genera(false, false), genera(false, true)},
                                                   {genera(true, false), genera(true, true)}};
    return v[segue][del_dichiarante];
}

// What every decision benchmark pays besides the decision: the seat's view of the next hand.
void BM_Vista(benchmark::State& state) {
    const auto& pos = posizioni_in_gioco(false, false);
    size_t i = 0;
    for (auto _ : state) {
        ai::Vista v = ai::vista(pos[i].mano, pos[i].turno);
        benchmark::DoNotOptimize(v);
        i = (i + 1) & (POSIZIONI - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Vista);

// The bid: a computer player's wish for its fresh hand (ai::desiderio).
void BM_Dichiarazione(benchmark::State& state) {
    const auto& pos = posizioni_smazzate();
    size_t i = 0;
    int d = 0;
    for (auto _ : state) {
        d += ai::desiderio(ai::vista(pos[i].mano, pos[i].turno));
        i = (i + 1) & (POSIZIONI - 1);
    }
    benchmark::DoNotOptimize(d);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dichiarazione);

// The lead and the follow as the trick loop takes them (ai::gioca): the player's own rules,
// then the fallbacks when they choose nothing (the last trick's card, the low-card picker, the
// draw). Argument: 1 the declarer on turn, 0 a member of the pair.
void decisioni_in_gioco(benchmark::State& state, bool segue) {
    const bool del_dichiarante = state.range(0) != 0;
    const auto& pos = posizioni_in_gioco(segue, del_dichiarante);
    SorteVeloce sorte;
    // Every position once before timing: each choice must be a card the rules let it play.
    for (const Posizione& p : pos) {
        const int c = ai::gioca(ai::vista(p.mano, p.turno), sorte).carta;
        if (!regole::carta_legale(p.mano, c)) {
            state.SkipWithError(("wrong choice: " + nome_carta(c) + " for player " + std::to_string(p.turno)).c_str());
            return;
        }
    }
    size_t i = 0;
    int scelte = 0;
    for (auto _ : state) {
        scelte += ai::gioca(ai::vista(pos[i].mano, pos[i].turno), sorte).carta;
        i = (i + 1) & (POSIZIONI - 1);
    }
    benchmark::DoNotOptimize(scelte);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(del_dichiarante ? "declarer" : "pair");
}

void BM_Uscita(benchmark::State& state) { decisioni_in_gioco(state, false); }
void BM_Risposta(benchmark::State& state) { decisioni_in_gioco(state, true); }
BENCHMARK(BM_Uscita)->Arg(1)->Arg(0);
BENCHMARK(BM_Risposta)->Arg(1)->Arg(0);

// The call: the card a computer declarer of "Chiamo" names (ai::chiamata).
void BM_Chiamata(benchmark::State& state) {
    const auto& pos = posizioni_smazzate();
    for (const Posizione& p : pos) {
        const int c = ai::chiamata(ai::vista(p.mano, p.turno));
        if (!regole::chiamata_ammessa(p.mano, c)) {
            state.SkipWithError(("the declarer may not call " + nome_carta(c)).c_str());
            return;
        }
    }
    size_t i = 0;
    int c = 0;
    for (auto _ : state) {
        c += ai::chiamata(ai::vista(pos[i].mano, pos[i].turno));
        i = (i + 1) & (POSIZIONI - 1);
    }
    benchmark::DoNotOptimize(c);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Chiamata);

// The talon exchange of a computer declarer. Its choices are made between the steps of the
// talon's show (gathering, turning, putting back), so the whole Prendo_Monte is timed on the
// headless driver: the exchange, the show's steps on the virtual clock and, after a call, the
// return of a card to the holder of the called card. Argument: the declaration (3 "Chiamo",
// whose call is made untimed first, or 4 "Solo").
void BM_Scambio(benchmark::State& state) {
    const int dichiarazione = static_cast<int>(state.range(0));
    const auto& pos = posizioni_smazzate();
    TavoloPronto pronto;
    Tavolo& t = pronto.t;
    auto prepara = [&](const Posizione& p) {
        carica(t, p);
        t.superficie.pulisci();  // the drawing list would otherwise grow with every round
        t.Dichiarazione = dichiarazione;
        t.Dichiarazioni = {0, 1, 1, 1};
        t.Dichiarazioni[static_cast<size_t>(p.turno)] = dichiarazione;
        if (dichiarazione == 3) t.Dec_CHIAMO();
        else t.Dec_SOLO();
    };
    // Every position once before timing: afterwards each card is in exactly one place.
    int64_t restituzioni = 0;
    for (size_t k = 0; k < 256; ++k) {
        prepara(pos[k]);
        t.Prendo_Monte();
        if (std::string e = errore_carte(t); !e.empty()) {
            state.SkipWithError(("after the exchange: " + e).c_str());
            return;
        }
        restituzioni += t.Detentore_Chiamata != 0;
    }
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepara(pos[i]);
        state.ResumeTiming();
        t.Prendo_Monte();
        i = (i + 1) & (POSIZIONI - 1);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(dichiarazione == 3 ? "Chiamo: exchange and return (" + std::to_string(restituzioni) + "/256 return)"
                                      : "Solo: exchange");
}
BENCHMARK(BM_Scambio)->Arg(4)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velastro::banco

BENCHMARK_MAIN();
