#pragma once
// Hands for the expert's tests: random deals played forward by random legal actions (a contract
// is declared in most of them), stopped at some decision.
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "rules/mano.h"
#include "search/vista.h"

namespace velastro::prova {

struct Dado {  // splitmix64
    uint64_t s;
    uint64_t prossimo() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int intero(int n) { return static_cast<int>(prossimo() % static_cast<uint64_t>(n)); }
};

struct Partita {
    regole::Mano iniziale;
    regole::Mano m;
    std::vector<esperto::Mossa> storia;

    void fai(const regole::Azione& a) {
        storia.push_back({regole::chi_decide(m), a});
        regole::applica(m, a);
    }
};

inline regole::Mano distribuita(Dado& d) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (int i = 40; i > 1; --i) std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(1 + d.intero(i))]);
    return regole::distribuisci(mazzo, 1 + d.intero(3), {d.intero(2) == 0, d.intero(2) == 0});
}

// A random legal action: declarations lean towards a contract, the exchange takes up to four
// random pairs, cards carry any signal.
inline regole::Azione azione_a_caso(const regole::Mano& m, Dado& d) {
    using namespace regole;
    if (m.fase == Fase::Scambio) {
        Azione a = Azione::scambia();
        std::array<uint8_t, 4> monte = m.monte;
        std::vector<int> mano;
        for (int s = 1; s <= (m.detentore_chiamata != 0 ? 13 : 12); ++s) {
            const int c = m.carte_in_mano[m.dichiarante][static_cast<size_t>(s)];
            if (c >= 1 && c <= NUM_CARTE) mano.push_back(c);
        }
        for (int k = d.intero(5); k > 0; --k) {
            const auto t = static_cast<size_t>(d.intero(4));
            const auto h = static_cast<size_t>(d.intero(static_cast<int>(mano.size())));
            a.coppia(monte[t], mano[h]);
            const int presa = monte[t];
            monte[t] = static_cast<uint8_t>(mano[h]);
            mano[h] = presa;
        }
        return a;
    }
    std::array<Azione, 13> azioni;
    const int n = azioni_legali(m, azioni);
    Azione a = azioni[static_cast<size_t>(d.intero(n))];
    if (m.fase == Fase::Dichiarazioni && d.intero(3) == 0) a = azioni[static_cast<size_t>(n - 1 - d.intero(std::min(n, 2)))];
    if (a.tipo == Azione::Gioca) a.segnale = static_cast<uint8_t>(d.intero(4));
    return a;
}

// A random hand stopped at a decision of the given phase after about `passi` actions in it
// (fewer when the hand gets there first); false when the deal never reaches that phase.
inline bool partita_a_caso(uint64_t seme, regole::Fase fase, int passi, Partita& p) {
    Dado d{seme};
    p = Partita{};
    p.iniziale = p.m = distribuita(d);
    int fatti = 0;
    for (int guardia = 0; guardia < 200; ++guardia) {
        if (p.m.fase == regole::Fase::Finita || p.m.fase == regole::Fase::TuttiPasso) return false;
        if (p.m.fase == fase && fatti++ >= passi) return true;
        if (p.m.fase > fase) return false;
        p.fai(azione_a_caso(p.m, d));
    }
    return false;
}

}  // namespace velastro::prova
