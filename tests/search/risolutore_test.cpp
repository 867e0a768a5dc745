// The exact card-play search against plain minimax on small endings, and the search's own
// trick rules against the rules model on whole random hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>

#include "indici.h"
#include "risolutore.h"
#include "rules/mano.h"

using namespace velastro;
using namespace velastro::ricerca;

namespace {

// Every card tried, no bounds, no table: the thirds the declarer takes from here.
int minimax(const Posizione& p) {
    if (p.finita()) return 0;
    const bool massimizza = p.turno == p.dich;
    int migliore = massimizza ? -1 : 1000;
    for (Insieme x = p.legali(); x != 0; x &= x - 1) {
        Posizione q = p;
        q.gioca(std::countr_zero(x));
        const int v = (q.terzi_d - p.terzi_d) + minimax(q);
        migliore = massimizza ? std::max(migliore, v) : std::min(migliore, v);
    }
    return migliore;
}

// Whether one side takes every trick still to be closed.
bool tutte(const Posizione& p, bool dichiarante) {
    if (p.finita()) return true;
    const bool decide_dich = p.turno == p.dich;
    bool qualcuna = false, ognuna = true;
    for (Insieme x = p.legali(); x != 0; x &= x - 1) {
        Posizione q = p;
        q.gioca(std::countr_zero(x));
        const bool persa = dichiarante ? q.prese_c > p.prese_c : q.prese_d > p.prese_d;
        const bool ok = !persa && tutte(q, dichiarante);
        qualcuna = qualcuna || ok;
        ognuna = ognuna && ok;
    }
    // The side that needs every trick chooses; the other side tries to spoil it.
    return (decide_dich == dichiarante) ? qualcuna : ognuna;
}

// A random position with `prese` tricks left for each hand and `sul_tavolo` cards of the
// current trick already played (following suit where the hand can).
Posizione finale(std::mt19937_64& g, int prese, int sul_tavolo) {
    std::array<int, 40> mazzo;
    for (int i = 0; i < 40; ++i) mazzo[static_cast<size_t>(i)] = i;
    std::shuffle(mazzo.begin(), mazzo.end(), g);
    Posizione p;
    for (int i = 0; i < 3 * prese; ++i) p.mano[static_cast<size_t>(i % 3)] |= bit_i(mazzo[static_cast<size_t>(i)]);
    p.terzi_monte = static_cast<int8_t>(terzi_i(mazzo[36]) + terzi_i(mazzo[37]) + terzi_i(mazzo[38]) + terzi_i(mazzo[39]));
    p.dich = static_cast<int8_t>(g() % 3);
    p.capo = p.turno = static_cast<int8_t>(g() % 3);
    p.terzi_d = static_cast<int8_t>(g() % 12);
    for (int k = 0; k < sul_tavolo; ++k) {
        const Insieme l = p.legali();
        int n = static_cast<int>(g() % static_cast<uint64_t>(std::popcount(l)));
        Insieme x = l;
        while (n-- > 0) x &= x - 1;
        p.gioca(std::countr_zero(x));
    }
    return p;
}

}  // namespace

TEST(Risolutore, ValoriComeIlMinimax) {
    std::mt19937_64 g(12345);
    Risolutore r;
    for (int caso = 0; caso < 300; ++caso) {
        const int prese = 2 + caso % 3;
        const Posizione p = finale(g, prese, caso % 3);
        const int atteso = minimax(p);
        r.nuova_decisione();
        ASSERT_EQ(r.valore(p), atteso) << "case " << caso;
        // Thresholds and windows on a table that keeps what earlier searches found.
        for (int soglia : {atteso - 2, atteso, atteso + 1, atteso + 4}) EXPECT_EQ(r.almeno(p, soglia), atteso >= soglia);
        for (auto [basso, alto] : {std::pair{atteso - 3, atteso + 3}, {atteso + 1, atteso + 5}, {atteso - 6, atteso - 1}})
            EXPECT_EQ(r.finestra(p, basso, alto), std::clamp(atteso, basso, alto)) << "case " << caso;
        EXPECT_EQ(r.tutte_le_prese(p, true), tutte(p, true)) << "case " << caso;
        EXPECT_EQ(r.tutte_le_prese(p, false), tutte(p, false)) << "case " << caso;
    }
}

TEST(Risolutore, LePreseSonoQuelleDelleRegole) {
    // Whole hands played at random on the rules model and on the search's own position: the
    // same winners, tricks and thirds (talon and last trick included) at every trick.
    std::mt19937_64 g(777);
    for (int mano = 0; mano < 300; ++mano) {
        std::array<int16_t, 41> mazzo{};
        for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
        std::shuffle(mazzo.begin() + 1, mazzo.end(), g);
        regole::Mano m = regole::distribuisci(mazzo, 1 + static_cast<int>(g() % 3));
        regole::applica(m, regole::Azione::dichiara(regole::DICH_SOLISSIMO));
        regole::applica(m, regole::Azione::dichiara(regole::DICH_BUONO));
        regole::applica(m, regole::Azione::dichiara(regole::DICH_BUONO));
        ASSERT_EQ(m.fase, regole::Fase::Gioco);
        Posizione p;
        for (int q = 1; q <= 3; ++q) p.mano[static_cast<size_t>(q - 1)] = da_carte(m.mappa[static_cast<size_t>(q)]);
        p.capo = p.turno = static_cast<int8_t>(m.turno - 1);
        p.dich = static_cast<int8_t>(m.dichiarante - 1);
        Insieme monte = 0;
        for (uint8_t c : m.monte) monte |= bit_i(indice(c));
        p.terzi_monte = static_cast<int8_t>(terzi(monte));
        while (m.fase == regole::Fase::Gioco) {
            ASSERT_EQ(a_carte(p.legali()), regole::carte_legali(m));
            const regole::Carte l = regole::carte_legali(m);
            int n = static_cast<int>(g() % static_cast<uint64_t>(std::popcount(l)));
            regole::Carte x = l;
            while (n-- > 0) x &= x - 1;
            const int c = std::countr_zero(x);
            regole::applica(m, regole::Azione::gioca(c));
            p.gioca(indice(c));
            ASSERT_EQ(p.turno + 1, m.turno);
        }
        const regole::Risultato r = regole::risultato(m);
        const int D = m.dichiarante;
        EXPECT_EQ(p.terzi_d, r.terzi[static_cast<size_t>(D)]);
        EXPECT_EQ(p.terzi_c, 35 - r.terzi[static_cast<size_t>(D)]);
        EXPECT_EQ(p.prese_d, m.prese[static_cast<size_t>(D)]);
        EXPECT_EQ(p.prese_d + p.prese_c, 12);
    }
}
