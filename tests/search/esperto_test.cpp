// The expert's decisions: always legal, the same for the same view and seed, and right where
// the right choice is plain.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "aiuti.h"
#include "search/esperto.h"
#include "search/vista.h"

using namespace velastro;
using namespace velastro::regole;
using velastro::esperto::Vista;

namespace {

constexpr int D = 1, C = 2, B = 3, S = 4;  // Denari, Coppe, Bastoni, Spade
constexpr int ASSO = 1, DUE = 2, TRE = 3, FANTE = 8, CAVALLO = 9, RE = 10;
int k(int seme, int valore) { return Codice(seme, valore); }

// A deal with these hands for players 1, 2, 3 and this talon; player 3 deals, player 1 speaks
// first.
prova::Partita partita(const std::array<std::vector<int>, 3>& mani, const std::vector<int>& monte) {
    std::array<int16_t, 41> mazzo{};
    int i = 1;
    for (const auto& h : mani)
        for (int c : h) mazzo[static_cast<size_t>(i++)] = static_cast<int16_t>(c);
    for (int c : monte) mazzo[static_cast<size_t>(i++)] = static_cast<int16_t>(c);
    EXPECT_TRUE(mazzo_completo(mazzo));
    prova::Partita p;
    p.iniziale = p.m = distribuisci(mazzo, 3);
    return p;
}

// The cards of a suit from `da` to `a` values, in the order of their codes.
std::vector<int> seme(int s, std::initializer_list<int> valori) {
    std::vector<int> v;
    for (int x : valori) v.push_back(k(s, x));
    return v;
}
std::vector<int> unisci(std::initializer_list<std::vector<int>> parti) {
    std::vector<int> v;
    for (const auto& p : parti) v.insert(v.end(), p.begin(), p.end());
    return v;
}

esperto::Parametri rapidi() {
    esperto::Parametri par;
    par.mondi_carta = 12;
    par.mondi_dichiarazione = 16;
    par.mondi_scambio = 6;
    par.scambi_provati = 4;
    par.mondi_restituzione = 6;
    return par;
}

Vista vista(const prova::Partita& p) { return esperto::vista_da_storia(p.iniziale, p.storia, chi_decide(p.m)); }

}  // namespace

TEST(Esperto, DecisioniLegaliERipetibili) {
    const esperto::Parametri par = rapidi();
    int prove = 0;
    const Fase fasi[] = {Fase::Dichiarazioni, Fase::Chiamata, Fase::Scambio, Fase::Restituzione, Fase::Gioco, Fase::Gioco};
    for (uint64_t s = 1; prove < 240; ++s) {
        const Fase f = fasi[s % 6];
        prova::Partita p;
        if (!prova::partita_a_caso(s, f, f == Fase::Gioco ? static_cast<int>(s % 36) : f == Fase::Dichiarazioni ? static_cast<int>(s % 3) : 0, p))
            continue;
        ++prove;
        const Vista v = vista(p);
        const Azione a = esperto::decidi(v, s, par);
        EXPECT_TRUE(legale(p.m, a)) << "seed " << s << ", phase " << static_cast<int>(f);
        if (a.tipo == Azione::Gioca && (!v.segnale_mostrato() || v.io == v.dichiarante)) {
            EXPECT_EQ(a.segnale, SEGNALE_NESSUNO);
        }
        // Again, after another decision has filled the search's table: the same.
        esperto::decidi(v, s + 1, par);
        EXPECT_EQ(esperto::decidi(v, s, par), a) << "seed " << s;
    }
}

TEST(Esperto, FuoriTurnoRifiuta) {
    prova::Partita p;
    ASSERT_TRUE(prova::partita_a_caso(3, Fase::Gioco, 5, p));
    const int altro = chi_decide(p.m) % 3 + 1;
    EXPECT_THROW(esperto::decidi(esperto::vista_da_storia(p.iniziale, p.storia, altro), 1), std::logic_error);
}

// A view of the last tricks of a Solissimo of player 2, for seat `io`: the cards each player has
// played in the nine tricks before (three a trick, in the order given), the trick on the table
// led by `capo`, and the points so far.
Vista finale(int io, Carte mia, const std::array<std::vector<int>, 4>& giocate, int capo, const std::vector<int>& sul_tavolo,
             std::array<uint8_t, 4> terzi, std::array<uint8_t, 4> prese) {
    Vista v;
    v.io = io;
    v.fase = Fase::Gioco;
    v.cartaro = 3;
    v.primo = 1;
    v.dichiarazioni = {0, DICH_PASSO, DICH_SOLISSIMO, DICH_BUONO};
    v.dichiarazione = DICH_SOLISSIMO;
    v.dichiarante = 2;
    v.coppia = {0, 1, 3};
    v.mano = mia;
    for (int presa = 0; presa < 9; ++presa)
        for (int q = 1; q <= 3; ++q) {
            const int c = giocate[static_cast<size_t>(q)][static_cast<size_t>(presa)];
            esperto::Giocata g;
            g.giocatore = static_cast<uint8_t>(q);
            g.carta = static_cast<uint8_t>(c);
            g.presa = static_cast<uint8_t>(presa + 1);
            g.capo = 1;
            g.uscita = static_cast<uint8_t>(giocate[1][static_cast<size_t>(presa)]);
            v.giocate.push_back(g);
            v.giocate_da[static_cast<size_t>(q)] |= bit_carta(c);
        }
    v.capo = capo;
    int q = capo;
    for (int c : sul_tavolo) {
        v.carte_tavolo[static_cast<size_t>(q)] = static_cast<uint8_t>(c);
        v.giocate_da[static_cast<size_t>(q)] |= bit_carta(c);
        esperto::Giocata g;
        g.giocatore = static_cast<uint8_t>(q);
        g.carta = static_cast<uint8_t>(c);
        g.presa = 10;
        g.capo = static_cast<uint8_t>(capo);
        g.uscita = static_cast<uint8_t>(sul_tavolo[0]);
        v.giocate.push_back(g);
        q = q % 3 + 1;
    }
    v.turno = q;
    v.terzi = terzi;
    v.prese = prese;
    return v;
}

TEST(Esperto, PrendeLAssoConIlTre) {
    // Three tricks left. Player 2, alone, leads the Asso di Coppe; the Due di Coppe has gone, so
    // only player 3's Tre can take it, and player 3 takes it.
    const std::array<std::vector<int>, 4> giocate = {
        std::vector<int>{},
        seme(D, {4, 5, 6, 7, FANTE, CAVALLO, RE, ASSO, DUE}),
        unisci({seme(B, {4, 5, 6, 7, FANTE, CAVALLO, RE, ASSO}), seme(C, {DUE})}),
        unisci({seme(S, {4, 5, 6, 7, FANTE, CAVALLO, RE, ASSO, DUE})})};
    const Carte mia = bit_carta(k(C, TRE)) | bit_carta(k(C, 4)) | bit_carta(k(D, TRE));
    const Vista v = finale(3, mia, giocate, 2, {k(C, ASSO)}, {0, 5, 9, 7}, {0, 2, 3, 4});
    EXPECT_EQ(esperto::decidi(v, 11, rapidi()).carta, k(C, TRE));
}

TEST(Esperto, CaricaLaPresaDelCompagno) {
    // Player 1 and player 2 play together against player 3's Solissimo. Player 2 leads the Tre
    // di Spade, player 3 follows: player 1, last, holds the Asso and the Cinque di Spade and puts
    // the Asso on its partner's trick.
    prova::Partita p = partita({unisci({seme(S, {ASSO, 5}), seme(D, {4, 5, 6, 7, FANTE}), seme(B, {4, 5, 6, 7, FANTE})}),
                                unisci({seme(S, {TRE, 4, 6}), seme(C, {4, 5, 6, 7, FANTE, CAVALLO}), seme(B, {CAVALLO, RE, ASSO})}),
                                unisci({seme(S, {DUE, RE, CAVALLO, FANTE, 7}), seme(D, {TRE, DUE, ASSO, RE}), seme(C, {TRE, DUE, ASSO})})},
                               unisci({seme(D, {CAVALLO}), seme(C, {RE}), seme(B, {TRE, DUE})}));
    p.fai(Azione::dichiara(DICH_PASSO));
    p.fai(Azione::dichiara(DICH_PASSO));
    p.fai(Azione::dichiara(DICH_SOLISSIMO));
    ASSERT_EQ(p.m.fase, Fase::Gioco);
    // Player 1 leads a Bastoni, player 2 takes with the Asso and leads the Tre di Spade.
    p.fai(Azione::gioca(k(B, 4)));
    p.fai(Azione::gioca(k(B, ASSO)));
    p.fai(Azione::gioca(k(S, 7)));
    ASSERT_EQ(chi_decide(p.m), 2);
    p.fai(Azione::gioca(k(S, TRE), SEGNALE_STRISCIO));
    p.fai(Azione::gioca(k(S, FANTE)));
    ASSERT_EQ(chi_decide(p.m), 1);
    EXPECT_EQ(esperto::decidi(vista(p), 5, rapidi()).carta, k(S, ASSO));
}

TEST(Esperto, DichiaraSecondoLaMano) {
    struct Caso {
        std::vector<int> mano;
        bool dichiara;
    };
    const Caso casi[] = {
        // Every top card of three suits and the long Denari: a contract.
        {unisci({seme(D, {TRE, DUE, ASSO, RE, CAVALLO, FANTE}), seme(C, {TRE, DUE, ASSO}), seme(B, {TRE, DUE, ASSO})}), true},
        // Nothing but small cards and a few figures: pass.
        {unisci({seme(D, {4, 5, 6, 7}), seme(C, {4, 5, 6, 7}), seme(B, {4, 5, FANTE}), seme(S, {4})}), false},
    };
    for (const Caso& c : casi) {
        // The other cards dealt to players 2, 3 and the talon in code order.
        std::vector<int> resto;
        for (int x = 1; x <= 40; ++x)
            if (std::find(c.mano.begin(), c.mano.end(), x) == c.mano.end()) resto.push_back(x);
        prova::Partita p = partita({c.mano, std::vector<int>(resto.begin(), resto.begin() + 12),
                                    std::vector<int>(resto.begin() + 12, resto.begin() + 24)},
                                   std::vector<int>(resto.begin() + 24, resto.end()));
        const Azione a = esperto::decidi(vista(p), 3, rapidi());
        EXPECT_EQ(a.carta >= DICH_CHIAMO, c.dichiara) << "declared " << static_cast<int>(a.carta);
    }
}

TEST(Esperto, ScambiaPrendendoLeCarteAlte) {
    // Player 1 plays Solo with a long Denari headed by the Asso; the Tre and Due di Denari lie
    // in the talon: the exchange takes both.
    const std::vector<int> mano1 = unisci({seme(D, {ASSO, RE, CAVALLO, FANTE, 7, 6}), seme(C, {TRE, DUE, ASSO}), seme(B, {4, 5}), seme(S, {4})});
    const std::vector<int> monte = unisci({seme(D, {TRE, DUE}), seme(S, {5, 6})});
    std::vector<int> resto;
    for (int x = 1; x <= 40; ++x)
        if (std::find(mano1.begin(), mano1.end(), x) == mano1.end() && std::find(monte.begin(), monte.end(), x) == monte.end())
            resto.push_back(x);
    prova::Partita p = partita({mano1, std::vector<int>(resto.begin(), resto.begin() + 12), std::vector<int>(resto.begin() + 12, resto.end())},
                               monte);
    p.fai(Azione::dichiara(DICH_SOLO));
    p.fai(Azione::dichiara(DICH_BUONO));
    p.fai(Azione::dichiara(DICH_BUONO));
    ASSERT_EQ(p.m.fase, Fase::Scambio);
    const Azione a = esperto::decidi(vista(p), 8, rapidi());
    ASSERT_TRUE(legale(p.m, a));
    Carte prese = 0;
    for (int i = 0; i < a.coppie; ++i) prese |= bit_carta(a.dal_monte[static_cast<size_t>(i)]);
    EXPECT_TRUE(prese & bit_carta(k(D, TRE)));
    EXPECT_TRUE(prese & bit_carta(k(D, DUE)));
}
