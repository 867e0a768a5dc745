// Duplicate deals on the rules model: every deal is played twice from the same seed, once with
// the expert in the seats under test and once with the fixed rules there, the other seats and
// their random draws the same. Prints the mean match points per deal of seat 1 in both runs and
// their difference with its standard error, split by seat 1's part in the expert's run.
//
//   velastro_duel [--deals N] [--seed S] [--first K] [--config seat1|play|cards|pair|all]
//                 [--worlds N] [--exact N] [--margin N] [--bid-worlds N] [--caution X]
//
//   seat1  seat 1 expert in every decision, seats 2 and 3 by the rules
//   play   seat 1 expert in every decision but the declaration (call, exchange, return, cards)
//   cards  seat 1 expert in its cards only
//   pair   seats 2 and 3 expert against seat 1 by the rules (seat 1's loss is the figure)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "partita.h"

using namespace velastro;
using namespace velastro::duello;

namespace {

struct Media {
    long n = 0;
    double somma = 0, quadrati = 0;
    void aggiungi(double x) {
        ++n;
        somma += x;
        quadrati += x * x;
    }
    double media() const { return n ? somma / n : 0; }
    double errore() const {
        if (n < 2) return 0;
        const double m = media();
        return std::sqrt((quadrati / n - m * m) * n / (n - 1) / n);
    }
};

struct Configurazione {
    const char* nome;
    const char* descrizione;
    std::array<unsigned, 4> esperto;
};

const Configurazione CONFIGURAZIONI[] = {
    {"seat1", "seat 1 expert in every decision, seats 2 and 3 by the rules", {0, TUTTE, 0, 0}},
    {"play", "seat 1 expert in every decision but the declaration, seats 2 and 3 by the rules",
     {0, TUTTE & ~DICHIARAZIONE, 0, 0}},
    {"cards", "seat 1 expert in its cards only, seats 2 and 3 by the rules", {0, CARTE, 0, 0}},
    {"pair", "seats 2 and 3 expert in every decision against seat 1 by the rules", {0, 0, TUTTE, TUTTE}},
};

int ruolo(const Esito& e) {
    if (!e.giocata) return 0;
    return e.risultato.dichiarante == 1 ? 1 : 2;
}

void confronta(const Configurazione& c, long mazzi, uint64_t seme, long primo, const esperto::Parametri& par) {
    const std::array<unsigned, 4> nessuno{};
    Media diff, esp, cla;
    std::array<Media, 3> per_ruolo;
    std::array<Media, 3> per_ruolo_classico;
    // Seat 1's contracts in each run: how many, how many won, the points they brought.
    std::array<std::array<Media, 6>, 2> contratti;
    std::array<std::array<long, 6>, 2> vinti{};
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    long decisioni = 0;
    for (long i = primo; i < primo + mazzi; ++i) {
        const uint64_t s = seme * 1000003ull + static_cast<uint64_t>(i);
        const Esito a = gioca(s, c.esperto, par);
        const Esito b = gioca(s, nessuno, par);
        decisioni += a.decisioni_esperto;
        const double pa = a.giocata ? a.risultato.punti[1] : 0, pb = b.giocata ? b.risultato.punti[1] : 0;
        diff.aggiungi(pa - pb);
        esp.aggiungi(pa);
        cla.aggiungi(pb);
        per_ruolo[static_cast<size_t>(ruolo(a))].aggiungi(pa - pb);
        for (int k = 0; k < 2; ++k) {
            const Esito& e = k == 0 ? a : b;
            if (ruolo(e) != 1) continue;
            const auto ct = static_cast<size_t>(e.risultato.contratto);
            contratti[static_cast<size_t>(k)][ct].aggiungi(e.risultato.punti[1]);
            vinti[static_cast<size_t>(k)][ct] += e.risultato.vince_dichiarante;
        }
        per_ruolo_classico[static_cast<size_t>(ruolo(b))].aggiungi(pa - pb);
    }
    const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    std::printf("config %s: %s\n", c.nome, c.descrizione);
    std::printf("  deals %ld (seed %llu, from %ld), %.0f s, processor %.2f ms per expert decision (both runs)\n", diff.n,
                static_cast<unsigned long long>(seme), primo, secondi, decisioni ? 1000 * cpu / decisioni : 0.0);
    std::printf("  seat 1 match points per deal: %+.3f with the expert(s), %+.3f with the rules\n", esp.media(),
                cla.media());
    std::printf("  difference per deal: %+.3f +- %.3f (standard error)\n", diff.media(), diff.errore());
    const char* nomi[] = {"all passed", "seat 1 declarer", "seat 1 pair member"};
    for (int r = 0; r < 3; ++r)
        std::printf("    by the expert run, %-20s %6ld deals, difference %+.3f +- %.3f (%+.3f per deal overall)\n", nomi[r],
                    per_ruolo[static_cast<size_t>(r)].n, per_ruolo[static_cast<size_t>(r)].media(),
                    per_ruolo[static_cast<size_t>(r)].errore(), per_ruolo[static_cast<size_t>(r)].somma / diff.n);
    for (int r = 0; r < 3; ++r)
        std::printf("    by the rules run,  %-20s %6ld deals, difference %+.3f +- %.3f (%+.3f per deal overall)\n", nomi[r],
                    per_ruolo_classico[static_cast<size_t>(r)].n, per_ruolo_classico[static_cast<size_t>(r)].media(),
                    per_ruolo_classico[static_cast<size_t>(r)].errore(),
                    per_ruolo_classico[static_cast<size_t>(r)].somma / diff.n);
    const char* contratto[] = {"", "", "", "Chiamo", "Solo", "Solissimo"};
    for (int k = 0; k < 2; ++k) {
        std::printf("    seat 1 declaring, %s:", k == 0 ? "expert run" : "rules run ");
        for (size_t ct = 3; ct <= 5; ++ct)
            std::printf("  %s %ld (won %ld, %+.2f)", contratto[ct], contratti[static_cast<size_t>(k)][ct].n,
                        vinti[static_cast<size_t>(k)][ct], contratti[static_cast<size_t>(k)][ct].media());
        std::printf("\n");
    }
    std::fflush(stdout);
}

// For each deal, what the expert in seat 1 expects of each contract at its turn to declare, and
// what each contract then brings when seat 1 declares it and plays it as the expert: one line per
// deal and contract (deal, contract, expected points, expected chance to win, points made,
// whether seat 1 played the contract).
void calibra(long mazzi, uint64_t seme, long primo, const esperto::Parametri& par) {
    for (long i = primo; i < primo + mazzi; ++i) {
        const uint64_t s = seme * 1000003ull + static_cast<uint64_t>(i);
        const esperto::Vista v = vista_alla_dichiarazione(s, 1);
        const auto stime = esperto::stima_contratti(v, s, par);
        esperto::Parametri onesti = par;
        onesti.dichiarante_sicuro = true;
        onesti.mondi_dichiarazione = 200;
        const auto stime2 = esperto::stima_contratti(v, s, onesti);
        for (int c = regole::DICH_CHIAMO; c <= regole::DICH_SOLISSIMO; ++c) {
            if (!stime[static_cast<size_t>(c)].ammesso) continue;
            const Esito e = gioca(s, {0, TUTTE & ~DICHIARAZIONE, 0, 0}, par, {0, c, 0, 0});
            const bool suo = e.giocata && e.risultato.dichiarante == 1;
            std::printf("%ld %d %.4f %.4f %d %d %.4f %.4f\n", i, c, stime[static_cast<size_t>(c)].punti,
                        stime[static_cast<size_t>(c)].vittoria, e.giocata ? e.risultato.punti[1] : 0, suo ? 1 : 0,
                        stime2[static_cast<size_t>(c)].punti, stime2[static_cast<size_t>(c)].vittoria);
        }
        std::fflush(stdout);
    }
}

[[noreturn]] void uso() {
    std::fprintf(stderr,
                 "usage: velastro_duel [--deals N] [--seed S] [--first K] [--config seat1|play|cards|pair|all]\n"
                 "                     [--worlds N] [--exact N] [--margin N] [--bid-worlds N] [--caution X]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    long mazzi = 10000, primo = 0;
    uint64_t seme = 1;
    std::string config = "all";
    bool calibrare = false;
    esperto::Parametri par;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto valore = [&]() -> const char* {
            if (i + 1 >= argc) uso();
            return argv[++i];
        };
        if (a == "--deals") mazzi = std::atol(valore());
        else if (a == "--seed") seme = std::strtoull(valore(), nullptr, 10);
        else if (a == "--first") primo = std::atol(valore());
        else if (a == "--config") config = valore();
        else if (a == "--worlds") par.mondi_carta = std::atoi(valore());
        else if (a == "--exact") par.prese_esatte = std::atoi(valore());
        else if (a == "--margin") par.margine = std::atoi(valore());
        else if (a == "--bid-worlds") par.mondi_dichiarazione = std::atoi(valore());
        else if (a == "--caution") par.prudenza = std::atof(valore());
        else if (a == "--calibrate") calibrare = true;
        else if (a == "--honest-bid") par.dichiarante_sicuro = true;
        else if (a == "--honest-play") par.gioco_onesto = true;
        else uso();
    }
    if (mazzi <= 0) uso();
    if (calibrare) {
        calibra(mazzi, seme, primo, par);
        return 0;
    }
    bool trovata = false;
    for (const Configurazione& c : CONFIGURAZIONI)
        if (config == "all" || config == c.nome) {
            trovata = true;
            confronta(c, mazzi, seme, primo, par);
        }
    if (!trovata) uso();
    return 0;
}
