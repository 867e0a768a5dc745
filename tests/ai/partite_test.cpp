// Whole hands on the rules library with every decision of all three seats taken by the computer
// players' rules: every decision is legal, the hand stays consistent, and a decision depends on
// nothing but the seat's view and the draws it is given.
#include <gtest/gtest.h>

#include <vector>

#include "sedile.h"

namespace {

using namespace velastro;
using namespace velastro::prova;
using regole::Azione;
using regole::Fase;
using regole::Mano;

Mano distribuzione(SorteSemplice& g) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    for (int i = 40; i > 1; --i) std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(1 + g.intero(i))]);
    const regole::Opzioni o{g.intero(2) == 0, g.intero(2) == 0};
    return regole::distribuisci(mazzo, 1 + g.intero(3), o, g.intero(5));
}

// The decision of the seat whose turn it is, as the computer players take it.
Azione decisione(const Mano& m, ai::Sorte& sorte, int* seme_busso) {
    const int chi = regole::chi_decide(m);
    const ai::Vista v = ai::vista(m, chi);
    switch (m.fase) {
        case Fase::Dichiarazioni: return Azione::dichiara(ai::dichiarazione(v));
        case Fase::Chiamata: return Azione::chiama(ai::chiamata(v));
        case Fase::Scambio: return ai::scambio(v, sorte);
        case Fase::Restituzione: return Azione::restituisci(ai::restituzione(v, sorte));
        default: {
            const ai::Giocata g = ai::gioca(v, sorte);
            *seme_busso = g.seme_busso;
            return Azione::gioca(g.carta, g.segnale);
        }
    }
}

// Plays a hand to its end; the decisions made, in order.
std::vector<Azione> gioca_mano(Mano& m, ai::Sorte& sorte) {
    std::vector<Azione> fatte;
    while (regole::chi_decide(m) != 0) {
        int seme_busso = m.seme_busso;
        const Azione a = decisione(m, sorte, &seme_busso);
        if (!regole::legale(m, a)) {
            ADD_FAILURE() << "an illegal decision of seat " << regole::chi_decide(m) << " in phase "
                          << static_cast<int>(m.fase) << ": kind " << static_cast<int>(a.tipo) << ", card "
                          << static_cast<int>(a.carta);
            break;
        }
        regole::applica(m, a);
        m.seme_busso = static_cast<uint8_t>(seme_busso);
        fatte.push_back(a);
        if (!regole::coerente(m)) {
            ADD_FAILURE() << "cards out of place after " << fatte.size() << " decisions";
            break;
        }
    }
    return fatte;
}

TEST(PartiteDeiComputer, EveryDecisionOfThreeComputerSeatsIsLegal) {
    SorteSemplice g{20270101};
    int giocate = 0, chiamate = 0, scambi = 0, restituzioni = 0;
    for (int mano = 0; mano < 3000 && !HasFailure(); ++mano) {
        Mano m = distribuzione(g);
        const std::vector<Azione> fatte = gioca_mano(m, g);
        if (m.fase == Fase::TuttiPasso) continue;
        ASSERT_EQ(m.fase, Fase::Finita) << "hand " << mano;
        ++giocate;
        for (const Azione& a : fatte) {
            chiamate += a.tipo == Azione::Chiama;
            scambi += a.tipo == Azione::Scambia && a.coppie > 0;
            restituzioni += a.tipo == Azione::Restituisci;
        }
        const regole::Risultato r = regole::risultato(m);
        EXPECT_EQ(r.terzi[1] + r.terzi[2] + r.terzi[3], 35);
    }
    // The run reaches every kind of decision.
    EXPECT_GT(giocate, 500);
    EXPECT_GT(chiamate, 100);
    EXPECT_GT(scambi, 100);
    EXPECT_GT(restituzioni, 100);
}

TEST(PartiteDeiComputer, TheSameViewAndDrawsGiveTheSameHand) {
    SorteSemplice g{77};
    for (int mano = 0; mano < 200; ++mano) {
        const Mano iniziale = distribuzione(g);
        const uint64_t seme = g.prossimo();
        Mano a = iniziale, b = iniziale;
        SorteSemplice sa{seme}, sb{seme};
        const std::vector<Azione> fa = gioca_mano(a, sa), fb = gioca_mano(b, sb);
        ASSERT_EQ(fa, fb) << "hand " << mano;
        ASSERT_EQ(a, b) << "hand " << mano;
    }
}

}  // namespace
