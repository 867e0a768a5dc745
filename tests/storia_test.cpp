// The hand's history on the table: the deal and every decision of the person and the computer
// players, which the rules library replays into the hand the table played.
#include <gtest/gtest.h>

#include <cmath>

#include "harness.h"

using namespace velastro;
using prova::intero;
using prova::Partita;
using prova::vettore;

namespace {

// Replays the table's history on the rules at each hand's end and compares it with the log.
void verifica_storie(Partita& p, int mani) {
    int risultati = 0, tutti_passo = 0;
    p.registro.osservatore = [&](const std::string& riga) {
        const std::string ev = prova::tipo(riga);
        if (ev != "result" && ev != "allpass") return;
        regole::Mano m = p.t.storia.inizio;
        for (const regole::Azione& a : p.t.storia.azioni) {
            const int chi = regole::chi_decide(m);
            ASSERT_TRUE(regole::applica(m, a)) << "hand " << risultati + 1 << ": decision of seat " << chi << ", kind "
                                               << static_cast<int>(a.tipo) << ", card " << static_cast<int>(a.carta);
        }
        if (ev == "allpass") {
            EXPECT_EQ(m.fase, regole::Fase::TuttiPasso);
            ++tutti_passo;
            return;
        }
        ++risultati;
        ASSERT_EQ(m.fase, regole::Fase::Finita) << "hand " << risultati;
        const regole::Risultato r = regole::risultato(m);
        EXPECT_EQ(intero(riga, "declarer"), r.dichiarante);
        const std::vector<double> punti = vettore(riga, "points"), carte = vettore(riga, "card_points");
        ASSERT_EQ(punti.size(), 3u);
        for (size_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(punti[i - 1], r.punti[i]) << "hand " << risultati << " player " << i;
            EXPECT_EQ(static_cast<float>(carte[i - 1]), r.carte[i]) << "hand " << risultati << " player " << i;
        }
    };
    ASSERT_EQ(p.gioca(mani), 0) << p.stallo;
    EXPECT_EQ(risultati, mani);
    EXPECT_GT(tutti_passo, 0);
}

TEST(StoriaDellaMano, LeDecisioniRigiocateSulleRegoleDannoLaManoDelTavolo) {
    // The automatic person decides by the rules; the random one clicks anything, menus included
    // (new matches, replays of the last hand, options changed between hands).
    for (const char* persona : {"auto", "random"}) {
        SCOPED_TRACE(persona);
        Partita p("", persona, 31);
        verifica_storie(p, 120);
    }
}

}  // namespace
