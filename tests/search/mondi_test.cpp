// Sampled deals fit the seat's view: every card in one place, each place as full as it is, no
// card of a suit a player has shown void, the known cards where they are known to be; the true
// deal is among the possible ones; and where nothing else is known the cards fall as a fair
// shuffle would.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "aiuti.h"
#include "mondi.h"
#include "stima.h"

using namespace velastro;
using namespace velastro::regole;

TEST(Mondi, RispettanoLaVista) {
    int viste = 0;
    const Fase fasi[] = {Fase::Dichiarazioni, Fase::Chiamata, Fase::Scambio, Fase::Restituzione, Fase::Gioco, Fase::Gioco};
    for (uint64_t seme = 1; viste < 400; ++seme) {
        const Fase f = fasi[seme % 6];
        prova::Partita p;
        if (!prova::partita_a_caso(seme, f, f == Fase::Gioco ? static_cast<int>(seme % 36) : 0, p)) continue;
        ++viste;
        for (int io = 1; io <= 3; ++io) {
            const esperto::Vista v = esperto::vista_da_storia(p.iniziale, p.storia, io);
            const ricerca::Campionatore c(v);
            ASSERT_TRUE(c.possibile()) << "seed " << seme << ", seat " << io;
            ricerca::Generatore g(seme);
            for (int k = 0; k < 20; ++k) {
                const ricerca::Mondo w = c.estrai(g);
                Carte tutte = v.giocate_da[1] | v.giocate_da[2] | v.giocate_da[3];
                int contate = std::popcount(tutte);
                for (int q = 1; q <= 3; ++q) {
                    const Carte h = w.mani[static_cast<size_t>(q)];
                    EXPECT_EQ(std::popcount(h), v.in_mano(q)) << "seed " << seme << ", seat " << io << ", player " << q;
                    EXPECT_EQ(h & v.note[static_cast<size_t>(q)], v.note[static_cast<size_t>(q)]);
                    for (int s = 1; s <= 4; ++s)
                        if (v.vuoti[static_cast<size_t>(q)] & (1u << (s - 1))) {
                            EXPECT_EQ(h & carte_del_seme(s), 0u);
                        }
                    tutte |= h;
                    contate += std::popcount(h);
                }
                EXPECT_EQ(w.mani[static_cast<size_t>(io)], v.mano);
                EXPECT_EQ(std::popcount(w.monte), 4);
                if (v.monte != 0) {
                    EXPECT_EQ(w.monte, v.monte);
                }
                // The called card is with the declarer or in the talon.
                if (v.dichiarante_o_monte != 0) {
                    EXPECT_EQ(w.mani[static_cast<size_t>(6 - io - v.dichiarante)] & v.dichiarante_o_monte, 0u);
                }
                tutte |= w.monte;
                contate += 4;
                EXPECT_EQ(contate, 40);
                EXPECT_EQ(tutte, ((Carte{1} << 41) - 2));
            }
        }
    }
}

TEST(Mondi, SenzaIndiziSonoUnMazzoMescolato) {
    // A seat that has only seen its own twelve cards: each card it does not hold lies with
    // either other player with chance 12/28 and in the talon with 4/28; and with a void shown,
    // the other places share that suit in proportion to their room.
    prova::Partita p;
    ASSERT_TRUE(prova::partita_a_caso(42, Fase::Dichiarazioni, 0, p));
    esperto::Vista v = esperto::vista_da_storia(p.iniziale, p.storia, 1);
    const int carta = std::countr_zero(~v.mano & ~Carte{1});
    ricerca::Generatore g(9);
    const ricerca::Campionatore c(v);
    std::array<int, 4> dove{};
    const int n = 20000;
    for (int k = 0; k < n; ++k) {
        const ricerca::Mondo w = c.estrai(g);
        dove[0] += (w.monte & bit_carta(carta)) != 0;
        for (int q = 2; q <= 3; ++q) dove[static_cast<size_t>(q)] += (w.mani[static_cast<size_t>(q)] & bit_carta(carta)) != 0;
    }
    const double sd = std::sqrt(n * (12.0 / 28) * (16.0 / 28));
    EXPECT_NEAR(dove[2], n * 12.0 / 28, 4 * sd);
    EXPECT_NEAR(dove[3], n * 12.0 / 28, 4 * sd);
    EXPECT_NEAR(dove[0], n * 4.0 / 28, 4 * sd);
}

TEST(Mondi, IPesiSeguonoISegnali) {
    // A Volo says the player has no card of the suit left: deals that give it one weigh far
    // less than those that do not.
    for (uint64_t seme = 1; seme < 2000; ++seme) {
        prova::Partita p;
        if (!prova::partita_a_caso(seme, Fase::Gioco, 1, p)) continue;
        const esperto::Mossa& prima = p.storia.back();
        const int chi = prima.giocatore;
        if (chi == p.m.dichiarante || prima.azione.segnale != SEGNALE_VOLO) continue;
        const esperto::Vista v = esperto::vista_da_storia(p.iniziale, p.storia, chi % 3 + 1);
        const int s = Seme(prima.azione.carta);
        ricerca::Generatore g(seme);
        const ricerca::Campionatore c(v);
        double con = 0, senza = 0;
        int n_con = 0, n_senza = 0;
        for (int k = 0; k < 400; ++k) {
            const ricerca::Mondo w = c.estrai(g);
            const double peso = ricerca::verosimiglianza(v, w);
            if (w.mani[static_cast<size_t>(chi)] & carte_del_seme(s)) {
                con += peso;
                ++n_con;
            } else {
                senza += peso;
                ++n_senza;
            }
        }
        if (n_con == 0 || n_senza == 0) continue;
        EXPECT_LT(con / n_con, 0.2 * senza / n_senza);
        return;
    }
    FAIL() << "no Volo among the random hands";
}
