// A seat's view holds nothing it was not shown: the hidden cards dealt another way that fits what
// the seat saw give the same view and the same decision; and a history that the rules refuse is
// refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "aiuti.h"
#include "search/esperto.h"
#include "search/vista.h"

using namespace velastro;
using namespace velastro::regole;
using velastro::esperto::Mossa;
using velastro::esperto::Vista;

namespace {

// The hand dealt again with the hidden cards of seat `io` moved about: cards that no action
// names (not played, called, exchanged or given back) swapped between the places the seat cannot
// see (the other hands, the talon unless the seat took it), never into a hand that has shown
// void in their suit.
Mano altra_distribuzione(const prova::Partita& p, const Vista& v, prova::Dado& d) {
    const Mano& m0 = p.iniziale;
    Carte nominate = 0;
    bool chiama_nulla = false;
    for (const Mossa& x : p.storia) {
        const Azione& a = x.azione;
        if (a.tipo == Azione::Chiama && a.carta == 0) chiama_nulla = true;
        if (a.tipo != Azione::Dichiara && a.carta != 0) nominate |= bit_carta(a.carta);
        for (int i = 0; i < a.coppie; ++i) nominate |= bit_carta(a.dal_monte[static_cast<size_t>(i)]) | bit_carta(a.dalla_mano[static_cast<size_t>(i)]);
    }
    if (chiama_nulla)  // the declarer held every top card: they stay where they are
        for (int s = 1; s <= 4; ++s)
            for (int val = 1; val <= 3; ++val) nominate |= bit_carta(Codice(s, val));

    // Places 1..3 the hands as dealt, 0 the talon.
    std::array<std::vector<int>, 4> posti;
    for (int q = 1; q <= 3; ++q)
        for (int s = 1; s <= 12; ++s) posti[static_cast<size_t>(q)].push_back(m0.carte_in_mano[static_cast<size_t>(q)][static_cast<size_t>(s)]);
    for (uint8_t c : m0.monte) posti[0].push_back(c);
    auto nascosto = [&](int posto) { return posto == 0 ? v.monte_visto == 0 : posto != v.io; };
    auto ammesso = [&](int posto, int carta) { return posto == 0 || !(v.vuoti[static_cast<size_t>(posto)] & (1u << (Seme(carta) - 1))); };
    for (int k = 0; k < 60; ++k) {
        const int a = d.intero(4), b = d.intero(4);
        if (a == b || !nascosto(a) || !nascosto(b)) continue;
        auto& pa = posti[static_cast<size_t>(a)];
        auto& pb = posti[static_cast<size_t>(b)];
        const auto i = static_cast<size_t>(d.intero(static_cast<int>(pa.size())));
        const auto j = static_cast<size_t>(d.intero(static_cast<int>(pb.size())));
        if ((nominate & bit_carta(pa[i])) || (nominate & bit_carta(pb[j]))) continue;
        if (!ammesso(b, pa[i]) || !ammesso(a, pb[j])) continue;
        std::swap(pa[i], pb[j]);
    }
    std::array<int16_t, 41> mazzo{};
    int k = 1;
    for (int n = 0, q = m0.cartaro % 3 + 1; n < 3; ++n, q = q % 3 + 1)
        for (int c : posti[static_cast<size_t>(q)]) mazzo[static_cast<size_t>(k++)] = static_cast<int16_t>(c);
    for (int c : posti[0]) mazzo[static_cast<size_t>(k++)] = static_cast<int16_t>(c);
    return distribuisci(mazzo, m0.cartaro, m0.opzioni, m0.seme_busso);
}

}  // namespace

TEST(Vista, LeCarteNascosteNonContano) {
    // Hands stopped in every phase; the seat to act and a seat that waits. Few samples: only
    // the sameness of the decisions is at stake here.
    esperto::Parametri par;
    par.mondi_carta = 6;
    par.mondi_dichiarazione = 6;
    par.mondi_scambio = 3;
    par.scambi_provati = 3;
    par.mondi_restituzione = 3;
    int provate = 0, diverse = 0;
    const Fase fasi[] = {Fase::Dichiarazioni, Fase::Chiamata, Fase::Scambio, Fase::Restituzione, Fase::Gioco};
    for (uint64_t seme = 1; provate < 300; ++seme) {
        const Fase f = fasi[seme % 5];
        prova::Partita p;
        if (!prova::partita_a_caso(seme, f, f == Fase::Gioco ? static_cast<int>(seme % 36) : f == Fase::Dichiarazioni ? static_cast<int>(seme % 3) : 0, p))
            continue;
        ++provate;
        prova::Dado d{seme * 31};
        for (int io = 1; io <= 3; ++io) {
            const Vista v = esperto::vista_da_storia(p.iniziale, p.storia, io);
            const Mano altra = altra_distribuzione(p, v, d);
            if (altra.carte_in_mano != p.iniziale.carte_in_mano || altra.monte != p.iniziale.monte) ++diverse;
            const Vista w = esperto::vista_da_storia(altra, p.storia, io);
            ASSERT_EQ(v, w) << "seed " << seme << ", seat " << io;
            if (v.turno == io) {
                EXPECT_EQ(esperto::decidi(v, seme, par), esperto::decidi(w, seme, par)) << "seed " << seme;
            }
        }
    }
    // The swaps did move cards in most hands.
    EXPECT_GT(diverse, 500);
}

TEST(Vista, VedeQuelloCheLeVieneMostrato) {
    // The declarer of a Solo sees the talon it takes and what it leaves there; the others do
    // not; everybody sees the cards played, by whom, and the voids they show.
    for (uint64_t seme = 1; seme < 400; ++seme) {
        prova::Partita p;
        if (!prova::partita_a_caso(seme, Fase::Gioco, 20, p) || p.m.dichiarazione != DICH_SOLO) continue;
        const int D = p.m.dichiarante;
        Carte monte = 0;
        for (uint8_t c : p.m.monte) monte |= bit_carta(c);
        for (int io = 1; io <= 3; ++io) {
            const Vista v = esperto::vista_da_storia(p.iniziale, p.storia, io);
            EXPECT_EQ(v.monte, io == D ? monte : 0);
            EXPECT_EQ(v.mano, p.m.mappa[static_cast<size_t>(io)]);
            EXPECT_EQ(v.giocate_da[1] | v.giocate_da[2] | v.giocate_da[3], p.m.giocate);
            for (int q = 1; q <= 3; ++q)
                for (int s = 1; s <= 4; ++s)
                    if (v.vuoti[static_cast<size_t>(q)] & (1u << (s - 1))) {
                        EXPECT_EQ(p.m.mappa[static_cast<size_t>(q)] & carte_del_seme(s), 0u);
                    }
        }
        return;
    }
    FAIL() << "no Solo among the random hands";
}

TEST(Vista, RifiutaUnaStoriaIllegale) {
    prova::Partita p;
    ASSERT_TRUE(prova::partita_a_caso(5, Fase::Gioco, 4, p));
    std::vector<Mossa> storia = p.storia;
    // Somebody else's turn.
    storia.push_back({chi_decide(p.m) % 3 + 1, Azione::gioca(1)});
    EXPECT_THROW(esperto::vista_da_storia(p.iniziale, storia, 1), std::invalid_argument);
    // A card the player to move does not hold.
    storia.back() = {chi_decide(p.m), Azione::gioca(std::countr_zero(~p.m.mappa[p.m.turno] & ~p.m.giocate & ~Carte{1}))};
    EXPECT_THROW(esperto::vista_da_storia(p.iniziale, storia, 1), std::invalid_argument);
    EXPECT_THROW(esperto::vista_da_storia(p.iniziale, p.storia, 4), std::invalid_argument);
}
