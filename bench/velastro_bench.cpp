// Benchmarks: whole hands as the headless command plays them, and each kind of decision of the
// computer players on positions drawn from a fixed seed.
//
//   velastro_bench [--benchmark_filter=REGEX] [--benchmark_format=console|json] ...
//
// items_per_second is hands per second for BM_Mani and decisions per second for the others.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// The table every decision benchmark works on, and the positions loaded into it in turn.
struct Banco {
    TavoloPronto pronto;
    Tavolo& t = pronto.t;
};

const std::vector<Posizione>& posizioni_smazzate() {
    static const std::vector<Posizione> v = [] {
        Banco b;
        return smazzate(b.t, SEME, POSIZIONI);
    }();
    return v;
}

const std::vector<Posizione>& posizioni_in_gioco(bool segue, bool del_dichiarante) {
    auto genera = [](bool s, bool d) {
        Banco b;
        return a_meta_mano(b.t, SEME + (s ? 2 : 0) + (d ? 1 : 0), POSIZIONI, s, d);
    };
    static const std::vector<Posizione> v[2][2] = {{genera(false, false), genera(false, true)},
                                                   {genera(true, false), genera(true, true)}};
    return v[segue][del_dichiarante];
}

// What every decision benchmark pays besides the decision: loading the next position.
void BM_CaricaPosizione(benchmark::State& state) {
    const auto& pos = posizioni_in_gioco(false, false);
    Banco b;
    size_t i = 0;
    for (auto _ : state) {
        carica(b.t, pos[i]);
        i = (i + 1) & (POSIZIONI - 1);
        benchmark::DoNotOptimize(b.t.Carte_In_Mano);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaricaPosizione);

// The bid: a computer player's wish for its fresh hand (valuta_dichiarazione).
void BM_Dichiarazione(benchmark::State& state) {
    const auto& pos = posizioni_smazzate();
    Banco b;
    size_t i = 0;
    int d = 0;
    for (auto _ : state) {
        carica(b.t, pos[i]);
        d += b.t.valuta_dichiarazione(pos[i].turno);
        i = (i + 1) & (POSIZIONI - 1);
    }
    benchmark::DoNotOptimize(d);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dichiarazione);

// The lead and the follow as the trick loop takes them: the player's own rules (Scelta_Solo or
// Scelta_Coppia, Risposta_Solo or Risposta_Coppia), then the loop's fallbacks when they choose
// nothing (the last-tricks card, the low-card picker, the draw). Argument: 1 the declarer on
// turn, 0 a member of the pair.
void decidi(Tavolo& t, bool segue) {
    t.Scelta = 0;
    if (!segue) {
        if (t.Turno == t.Dichiarante) t.Scelta_Solo();
        else t.Scelta_Coppia();
        if (t.Carte_Giocate > 33) {
            for (int s = 1; s <= 12; ++s)
                if (t.Carte_In_Mano[static_cast<size_t>(t.Turno)][static_cast<size_t>(s)] < GIOCATA) {
                    t.Scelta = s;
                    break;
                }
        } else if (t.Scelta == 0) {
            int n = 12;
            t.Scelgo_una_minore(t.Turno, n);
        }
    } else {
        t.Seme_Uscito = Seme(t.Carte_Tavolo[static_cast<size_t>(t.Di_Mano)]);
        if (t.Turno == t.Dichiarante) t.Risposta_Solo();
        else t.Risposta_Coppia();
    }
    if (t.Scelta == 0) t.scelta_a_caso(segue);
}

void decisioni_in_gioco(benchmark::State& state, bool segue) {
    const bool del_dichiarante = state.range(0) != 0;
    const auto& pos = posizioni_in_gioco(segue, del_dichiarante);
    Banco b;
    // Every position once before timing: each choice must be a card the player may play.
    for (const Posizione& p : pos) {
        carica(b.t, p);
        decidi(b.t, segue);
        if (std::string e = errore_scelta(b.t, segue); !e.empty()) {
            state.SkipWithError(("wrong choice: " + e).c_str());
            return;
        }
    }
    size_t i = 0;
    int scelte = 0;
    for (auto _ : state) {
        carica(b.t, pos[i]);
        decidi(b.t, segue);
        scelte += b.t.Scelta;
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

// The call: the card a computer declarer of "Chiamo" names (carta_da_chiamare).
void BM_Chiamata(benchmark::State& state) {
    const auto& pos = posizioni_smazzate();
    Banco b;
    for (const Posizione& p : pos) {
        carica(b.t, p);
        const int c = b.t.carta_da_chiamare(p.dichiarante);
        if (c != 0 && b.t.tiene(p.dichiarante, c, 12)) {
            state.SkipWithError(("the declarer calls its own " + nome_carta(c)).c_str());
            return;
        }
    }
    size_t i = 0;
    int c = 0;
    for (auto _ : state) {
        carica(b.t, pos[i]);
        c += b.t.carta_da_chiamare(pos[i].dichiarante);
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
    Banco b;
    Tavolo& t = b.t;
    auto prepara = [&](const Posizione& p) {
        carica(t, p);
        t.superficie.pulisci();  // the drawing list would otherwise grow with every round
        t.Dichiarazione = dichiarazione;
        t.Dichiarazioni = {0, 1, 1, 1};
        t.Dichiarazioni[static_cast<size_t>(p.dichiarante)] = dichiarazione;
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
