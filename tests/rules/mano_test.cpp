// The rules of a hand on states built here: the deal, the declarations, the called card, the
// exchange and the return, the tricks and the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/mano.h"

using namespace velastro;
using namespace velastro::regole;

namespace {

using Mani = std::array<std::array<int, 12>, 3>;

// The deck that deals these hands to players 1, 2, 3 and this talon, dealer 3 (so player 1
// receives positions 1..12 and speaks first).
std::array<int16_t, 41> mazzo_per(const Mani& mani, const std::array<int, 4>& monte) {
    std::array<int16_t, 41> m{};
    for (int p = 0; p < 3; ++p)
        for (int j = 0; j < 12; ++j) m[static_cast<size_t>(1 + 12 * p + j)] = static_cast<int16_t>(mani[static_cast<size_t>(p)][static_cast<size_t>(j)]);
    for (int i = 0; i < 4; ++i) m[static_cast<size_t>(37 + i)] = static_cast<int16_t>(monte[static_cast<size_t>(i)]);
    return m;
}

// Player 1: Denari Asso..Re, Coppe Asso, Due. Player 2: Coppe Tre..Re, Bastoni Asso..Quattro.
// Player 3: Bastoni Cinque..Re, Spade Asso..Sei. Talon: Spade Sette..Re.
std::array<int16_t, 41> mazzo_in_ordine() {
    std::array<int16_t, 41> m{};
    for (int i = 1; i <= 40; ++i) m[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    return m;
}

Mano dopo_le_dichiarazioni(const std::vector<int>& codici, Opzioni o = {},
                           const std::array<int16_t, 41>& mazzo = mazzo_in_ordine()) {
    Mano m = distribuisci(mazzo, 3, o);
    for (int c : codici) {
        EXPECT_TRUE(legale(m, Azione::dichiara(c))) << c;
        applica(m, Azione::dichiara(c));
    }
    return m;
}

std::vector<int> riga(const Mano& m, int p, int n = 12) {
    return {m.carte_in_mano[static_cast<size_t>(p)].begin() + 1, m.carte_in_mano[static_cast<size_t>(p)].begin() + 1 + n};
}

Carte tenute(const Mano& m, int p) {
    Carte c = 0;
    for (int s = 1; s <= 12; ++s) {
        const int k = m.carte_in_mano[static_cast<size_t>(p)][static_cast<size_t>(s)];
        if (k >= 1 && k <= NUM_CARTE) c |= bit_carta(k);
    }
    return c;
}

}  // namespace

TEST(ManoDistribuzione, OgniCartaroDaIPacchettiDalGiocatoreDopoDiLui) {
    struct Caso {
        int cartaro, primo_pacchetto, di_mano;
    };
    for (const Caso c : {Caso{1, 2, 2}, Caso{2, 3, 3}, Caso{3, 1, 1}}) {
        const Mano m = distribuisci(mazzo_in_ordine(), c.cartaro);
        EXPECT_EQ(m.di_mano, c.di_mano);
        EXPECT_EQ(m.turno, c.di_mano);
        EXPECT_EQ(m.fase, Fase::Dichiarazioni);
        // Positions 1..12 go to the player after the dealer, 13..24 to the next, and so on.
        for (int k = 0; k < 3; ++k) {
            const int p = (c.primo_pacchetto - 1 + k) % 3 + 1;
            Carte attese = 0;
            for (int i = 1 + 12 * k; i <= 12 + 12 * k; ++i) attese |= bit_carta(i);
            EXPECT_EQ(tenute(m, p), attese) << "dealer " << c.cartaro << " player " << p;
            EXPECT_EQ(m.mappa[static_cast<size_t>(p)], attese);
        }
        EXPECT_EQ(m.monte, (std::array<uint8_t, 4>{37, 38, 39, 40}));
        EXPECT_TRUE(coerente(m));
    }
}

TEST(ManoDistribuzione, LaManoSiOrdinaPerSemeEPoiPerForza) {
    // Denari Quattro, Spade Asso, Denari Tre, Denari Re ... as dealt.
    const Mani mani = {{{4, 31, 3, 10, 1, 2, 12, 11, 20, 40, 39, 35},
                        {5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19},
                        {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33}}};
    const Mano m = distribuisci(mazzo_per(mani, {34, 36, 37, 38}), 3);
    EXPECT_EQ(riga(m, 1), (std::vector<int>{3, 2, 1, 10, 4, 12, 11, 20, 31, 40, 39, 35}));
    EXPECT_EQ(riga(m, 2), (std::vector<int>{9, 8, 7, 6, 5, 13, 19, 18, 17, 16, 15, 14}));
}

TEST(ManoDichiarazioni, QualiCodiciPossonoSeguire) {
    struct Caso {
        int finora, codice;
        bool ammessa;
    };
    for (const Caso c : {Caso{0, 1, true}, Caso{0, 2, false}, Caso{0, 3, true}, Caso{0, 5, true}, Caso{1, 1, true},
                         Caso{1, 2, false}, Caso{1, 4, true}, Caso{3, 1, false}, Caso{3, 2, true}, Caso{3, 3, false},
                         Caso{3, 4, true}, Caso{4, 3, true}, Caso{5, 5, false}, Caso{5, 2, true}, Caso{0, 0, false},
                         Caso{3, 6, false}})
        EXPECT_EQ(dichiarazione_ammessa(c.finora, c.codice), c.ammessa) << c.finora << " then " << c.codice;
}

TEST(ManoDichiarazioni, IlContrattoEChiLoGioca) {
    struct Caso {
        std::vector<int> codici;  // players 1, 2, 3 in turn (dealer 3)
        int dichiarazione, dichiarante;
        Fase fase;
    };
    const Caso casi[] = {
        {{3, 4, 2}, 4, 2, Fase::Scambio},      // player 1 does not speak again after the Solo
        {{1, 1, 1}, 1, 1, Fase::TuttiPasso},   // the first Passo names the first speaker
        {{1, 3, 2}, 3, 2, Fase::Chiamata},
        {{4, 3, 2}, 4, 1, Fase::Scambio},      // a Chiamo after a Solo stands but changes nothing
        {{1, 1, 5}, 5, 3, Fase::Gioco},        // Solissimo goes straight to the tricks
        {{1, 3, 5}, 5, 3, Fase::Gioco},
    };
    for (const Caso& c : casi) {
        Mano m = distribuisci(mazzo_in_ordine(), 3);
        for (int codice : c.codici) dichiara(m, codice);
        EXPECT_EQ(m.dichiarazione, c.dichiarazione);
        EXPECT_EQ(m.dichiarante, c.dichiarante);
        EXPECT_EQ(m.fase, c.fase);
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(m.dichiarazioni[static_cast<size_t>(p)], c.codici[static_cast<size_t>(p - 1)]);
        EXPECT_EQ(tutti_passo(m), c.fase == Fase::TuttiPasso);
    }
}

TEST(ManoDichiarazioni, PrimaPresaDiManoSoloPerIlContrattoDellOpzione) {
    struct Caso {
        int contratto;
        Opzioni opzioni;
        int capo;
    };
    // Player 2 declares; player 1 speaks first and leads unless the option gives the lead away.
    for (const Caso c : {Caso{3, {true, true}, 1}, Caso{4, {false, true}, 1}, Caso{4, {true, false}, 2},
                         Caso{5, {true, false}, 1}, Caso{5, {false, true}, 2}}) {
        Mano m = dopo_le_dichiarazioni({1, c.contratto, 2}, c.opzioni);
        std::array<Azione, 13> azioni;
        while (m.fase != Fase::Gioco) {
            ASSERT_GT(azioni_legali(m, azioni), 0);
            applica(m, azioni[0]);
        }
        EXPECT_EQ(m.di_mano, c.capo) << "contract " << c.contratto;
        EXPECT_EQ(m.turno, c.capo);
        EXPECT_EQ(m.coppia, (std::array<uint8_t, 3>{0, 1, 3}));
    }
}

TEST(ManoChiamata, LaCartaChiamataPassaAlDichiarante) {
    struct Caso {
        std::vector<int> codici;
        int carta, detentore;
        std::vector<int> riga_detentore;  // the holder's slots 1..12 after the call
    };
    const Caso casi[] = {
        // The person calls the Tre di Coppe from player 2, whose slot shows it empty (GIOCATA).
        {{3, 2, 2}, 13, 2, {100, 20, 19, 18, 17, 16, 15, 14, 23, 22, 21, 24}},
        // A computer declarer calls the Asso di Spade from the other computer, which keeps it
        // in its slot until the return.
        {{1, 3, 2}, 31, 3, {30, 29, 28, 27, 26, 25, 33, 32, 31, 36, 35, 34}},
        // ... or from the person.
        {{1, 3, 2}, 1, 1, {3, 2, 1, 10, 9, 8, 7, 6, 5, 4, 12, 11}},
    };
    for (const Caso& c : casi) {
        Mano m = dopo_le_dichiarazioni(c.codici);
        ASSERT_EQ(m.fase, Fase::Chiamata);
        ASSERT_TRUE(legale(m, Azione::chiama(c.carta)));
        EXPECT_EQ(detentore(m, c.carta), c.detentore);
        EXPECT_EQ(chiama(m, c.carta), c.detentore);
        EXPECT_EQ(m.detentore_chiamata, c.detentore);
        EXPECT_EQ(m.carta_chiamata, c.carta);
        EXPECT_EQ(riga(m, c.detentore), c.riga_detentore);
        const int D = m.dichiarante;
        const std::vector<int> d = riga(m, D, 13);
        EXPECT_NE(std::find(d.begin(), d.end(), c.carta), d.end());
        EXPECT_TRUE(std::is_sorted(d.begin(), d.end(), [](int a, int b) { return Seme(a) < Seme(b); }));
        EXPECT_NE(m.mappa[static_cast<size_t>(D)] & bit_carta(c.carta), 0u);
        EXPECT_TRUE(coerente(m));
    }
}

TEST(ManoChiamata, CartaNelMonteENienteDaChiamare) {
    // The Asso di Spade lies in the talon: nobody hands it over, but the declarer's map marks it.
    const Mani mani = {{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                        {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
                        {25, 26, 27, 28, 29, 30, 37, 32, 33, 34, 35, 36}}};
    Mano m = dopo_le_dichiarazioni({1, 3, 2}, {}, mazzo_per(mani, {31, 38, 39, 40}));
    EXPECT_FALSE(chiamata_ammessa(m, 13));  // its own
    EXPECT_FALSE(chiamata_ammessa(m, 14));  // not an Asso, Due or Tre
    EXPECT_FALSE(chiamata_ammessa(m, 0));   // it lacks some
    EXPECT_EQ(detentore(m, 31), 0);
    EXPECT_EQ(chiama(m, 31), 0);
    EXPECT_EQ(m.carte_in_mano[2][SLOT_CHIAMATA], 0);
    EXPECT_NE(m.mappa[2] & bit_carta(31), 0u);
    EXPECT_EQ(m.fase, Fase::Scambio);
    // Taking it from the talon needs no return.
    applica(m, Azione::scambia().coppia(31, 24));
    EXPECT_EQ(m.fase, Fase::Gioco);
    EXPECT_NE(tenute(m, 2) & bit_carta(31), 0u);
    EXPECT_TRUE(coerente(m));

    // A declarer with all twelve Assi, Due and Tre calls nothing.
    const Mani forte = {{{1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 33},
                         {4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18},
                         {19, 20, 24, 25, 26, 27, 28, 29, 30, 34, 35, 36}}};
    Mano f = dopo_le_dichiarazioni({3, 2, 2}, {}, mazzo_per(forte, {37, 38, 39, 40}));
    std::array<Azione, 13> azioni;
    ASSERT_EQ(azioni_legali(f, azioni), 1);
    EXPECT_EQ(azioni[0], Azione::chiama(0));
    EXPECT_FALSE(chiamata_ammessa(f, 37));
    applica(f, azioni[0]);
    EXPECT_EQ(f.detentore_chiamata, 0);
    EXPECT_EQ(f.fase, Fase::Scambio);
}

TEST(ManoChiamata, LaRestituzioneRiportaDodiciCarteAOgnuno) {
    // The person returns the Denari Quattro to player 2 in the empty slot; its slot 13 keeps a
    // stale copy as the table leaves it.
    Mano m = dopo_le_dichiarazioni({3, 2, 2});
    chiama(m, 13);
    applica(m, Azione::scambia());
    ASSERT_EQ(m.fase, Fase::Restituzione);
    EXPECT_FALSE(restituzione_ammessa(m, 14));
    ASSERT_TRUE(legale(m, Azione::restituisci(4)));
    applica(m, Azione::restituisci(4));
    EXPECT_EQ(m.fase, Fase::Gioco);
    EXPECT_EQ(riga(m, 1), (std::vector<int>{3, 2, 1, 10, 9, 8, 7, 6, 5, 13, 12, 11}));
    EXPECT_EQ(m.carte_in_mano[1][SLOT_CHIAMATA], 11);
    EXPECT_EQ(riga(m, 2), (std::vector<int>{4, 20, 19, 18, 17, 16, 15, 14, 23, 22, 21, 24}));
    EXPECT_TRUE(coerente(m));

    // A computer declarer gives the Bastoni Quattro back in the called card's slot; before the
    // return its map shows the exchange as the table keeps it: the card put back is gone, the
    // card taken is not marked, the called card is.
    Mano c = dopo_le_dichiarazioni({1, 3, 2});
    chiama(c, 31);
    applica(c, Azione::scambia().coppia(37, 14));
    ASSERT_EQ(c.fase, Fase::Restituzione);
    EXPECT_EQ(c.mappa[2] & (bit_carta(14) | bit_carta(37) | bit_carta(31)), bit_carta(31));
    applica(c, Azione::restituisci(24));
    EXPECT_EQ(riga(c, 3), (std::vector<int>{30, 29, 28, 27, 26, 25, 24, 33, 32, 36, 35, 34}));
    EXPECT_EQ(tenute(c, 2), (tenute(dopo_le_dichiarazioni({1, 3, 2}), 2) | bit_carta(31) | bit_carta(37)) &
                                ~(bit_carta(14) | bit_carta(24)));
    EXPECT_EQ(c.mappa[2], tenute(c, 2));
    EXPECT_TRUE(coerente(c));
}

TEST(ManoScambio, CoppieInOrdineEUnaCartaRimessaSiPuoRiprendere) {
    // A computer declarer takes the Spade Sette for the Coppe Tre, then takes the Coppe Tre back
    // for the Coppe Quattro: the talon position first emptied ends with the Quattro.
    Mano m = dopo_le_dichiarazioni({1, 4, 2});
    const Azione a = Azione::scambia().coppia(37, 13).coppia(13, 14);
    ASSERT_TRUE(legale(m, a));
    applica(m, a);
    EXPECT_EQ(m.monte, (std::array<uint8_t, 4>{14, 38, 39, 40}));
    EXPECT_EQ(riga(m, 2), (std::vector<int>{37, 20, 19, 18, 17, 16, 15, 13, 23, 22, 21, 24}));
    EXPECT_TRUE(coerente(m));

    // The person's hand is sorted after the exchange.
    Mano p = dopo_le_dichiarazioni({4, 2, 2});
    applica(p, Azione::scambia().coppia(40, 4).coppia(38, 5));
    EXPECT_EQ(riga(p, 1), (std::vector<int>{3, 2, 1, 10, 9, 8, 7, 6, 12, 11, 40, 38}));
    EXPECT_EQ(p.monte, (std::array<uint8_t, 4>{37, 5, 39, 4}));

    struct Rifiuto {
        int dal_monte, dalla_mano;
    };
    Mano r = dopo_le_dichiarazioni({4, 2, 2});
    for (const Rifiuto x : {Rifiuto{13, 1}, Rifiuto{37, 13}, Rifiuto{37, 0}, Rifiuto{0, 1}, Rifiuto{37, 37}})
        EXPECT_FALSE(legale(r, Azione::scambia().coppia(x.dal_monte, x.dalla_mano))) << x.dal_monte << " " << x.dalla_mano;
    // The same talon card twice, unless it came back in between.
    EXPECT_FALSE(legale(r, Azione::scambia().coppia(37, 1).coppia(37, 2)));
    EXPECT_TRUE(legale(r, Azione::scambia().coppia(37, 1).coppia(1, 2)));
}

TEST(ManoPrese, RispondereAlSemeQuandoSiPuo) {
    // Solissimo by player 1, who leads.
    Mano m = dopo_le_dichiarazioni({5, 2, 2});
    ASSERT_EQ(m.fase, Fase::Gioco);
    EXPECT_EQ(carte_legali(m), tenute(m, 1));
    EXPECT_FALSE(carta_legale(m, 13));  // not in the hand
    applica(m, Azione::gioca(11));
    // Player 2 holds Coppe: only Coppe.
    EXPECT_EQ(carte_legali(m), carte_del_seme(2) & tenute(m, 2));
    EXPECT_FALSE(legale(m, Azione::gioca(21)));
    EXPECT_FALSE(legale(m, Azione::gioca(13, 4)));  // no such signal
    // Refused actions leave the hand as it was.
    const Mano prima = m;
    for (const Azione& a : {Azione::gioca(21), Azione::gioca(13, 4), Azione::dichiara(3), Azione::restituisci(13),
                            Azione::scambia()})
        EXPECT_FALSE(applica(m, a));
    EXPECT_EQ(m, prima);
    applica(m, Azione::gioca(13, SEGNALE_BUSSO));
    // Player 3 holds none: anything.
    EXPECT_EQ(carte_legali(m), tenute(m, 3));
    applica(m, Azione::gioca(25));
    EXPECT_EQ(m.di_mano, 2);
    EXPECT_EQ(m.prese[2], 1);
    EXPECT_EQ(m.terzi[2], 4);
    EXPECT_EQ(m.segnale, (std::array<uint8_t, 4>{}));
    EXPECT_TRUE(coerente(m));
}

TEST(ManoPrese, VinceLaCartaPiuAltaDelSemeUscito) {
    struct Caso {
        int capo;
        std::array<uint8_t, 4> carte;  // by player
        int vincitore, terzi;
        std::array<uint8_t, 4> ordinate, ordine;
    };
    const Caso casi[] = {
        {1, {0, 15, 13, 1}, 2, 4, {0, 13, 1, 15}, {0, 2, 3, 1}},     // Coppe 5 led; Coppe 3 beats Denari Asso
        {2, {0, 23, 34, 40}, 3, 2, {0, 23, 40, 34}, {0, 1, 3, 2}},   // Spade 4 led; Spade Re, not Bastoni 3
        {3, {0, 22, 23, 21}, 2, 5, {0, 23, 22, 21}, {0, 2, 1, 3}},   // Bastoni Asso, Due, Tre
        {2, {0, 33, 3, 13}, 2, 3, {0, 33, 3, 13}, {0, 1, 2, 3}},     // three Tre: equal ranks keep their order
        {1, {0, 4, 13, 40}, 1, 2, {0, 13, 40, 4}, {0, 2, 3, 1}},     // the leader's Quattro, nobody follows
    };
    for (const Caso& c : casi) {
        Mano m;
        m.fase = Fase::Gioco;
        m.di_mano = static_cast<uint8_t>(c.capo);
        m.carte_tavolo = c.carte;
        m.carte_giocate = 3;
        const Presa p = chiudi_presa(m);
        EXPECT_EQ(p.vincitore, c.vincitore) << "leader " << c.capo;
        EXPECT_EQ(p.capo, c.capo);
        EXPECT_EQ(p.numero, 1);
        EXPECT_EQ(p.carte, c.carte);
        EXPECT_EQ(p.ordinate, c.ordinate);
        EXPECT_EQ(p.ordine, c.ordine);
        EXPECT_EQ(p.terzi, c.terzi);
        EXPECT_EQ(static_cast<float>(p.punti * 3), static_cast<float>(c.terzi));
        EXPECT_EQ(m.turno, c.vincitore);
        EXPECT_EQ(m.di_mano, c.vincitore);
        EXPECT_EQ(m.terzi[static_cast<size_t>(c.vincitore)], c.terzi);
        EXPECT_EQ(m.punti[static_cast<size_t>(c.vincitore)], static_cast<float>(p.punti));
        EXPECT_EQ(m.carte_tavolo, (std::array<uint8_t, 4>{}));
    }
}

TEST(ManoPrese, BussoDelTerzoGiocatoreDiManoRicordaIlSeme) {
    struct Caso {
        int capo, chi_bussa, segnale, seme_busso;
    };
    for (const Caso c : {Caso{3, 3, SEGNALE_BUSSO, 4}, Caso{2, 2, SEGNALE_BUSSO, 1}, Caso{1, 1, SEGNALE_BUSSO, 1},
                         Caso{3, 3, SEGNALE_VOLO, 1}, Caso{3, 1, SEGNALE_BUSSO, 1}}) {
        Mano m;
        m.fase = Fase::Gioco;
        m.seme_busso = 1;
        m.di_mano = static_cast<uint8_t>(c.capo);
        m.carte_tavolo = {0, 21, 35, 34};
        m.carte_giocate = 3;
        m.segnale[static_cast<size_t>(c.chi_bussa)] = static_cast<uint8_t>(c.segnale);
        chiudi_presa(m);
        EXPECT_EQ(m.seme_busso, c.seme_busso) << c.capo << " " << c.chi_bussa;
        EXPECT_EQ(m.segnale, (std::array<uint8_t, 4>{}));
    }
}

TEST(ManoPrese, SegnaleMostratoFinoAllUltimaPresa) {
    Mano m = dopo_le_dichiarazioni({1, 3, 2});  // player 2 declares Chiamo; player 1 leads
    m.fase = Fase::Gioco;
    m.turno = m.di_mano = 1;
    EXPECT_TRUE(segnale_mostrato(m));
    m.carte_giocate = 33;
    EXPECT_FALSE(segnale_mostrato(m));
    m.carte_giocate = 1;
    m.turno = 2;  // a computer signals when following too
    EXPECT_TRUE(segnale_mostrato(m));
    m.turno = 1;
    m.di_mano = 3;  // the person only when leading
    EXPECT_FALSE(segnale_mostrato(m));
    Mano s = dopo_le_dichiarazioni({5, 2, 2});  // nor when playing alone
    EXPECT_FALSE(segnale_mostrato(s));
}

TEST(ManoRisultato, PuntiDelContrattoECappotto) {
    struct Caso {
        int contratto;
        std::array<int, 4> prese, terzi;  // [1..3] tricks and their thirds; the declarer is player 2
        int ultimo;
        bool cappotto, vince;
        std::array<int, 4> punti;
    };
    // The talon holds no points: the last trick's winner gets its three thirds only.
    const Caso casi[] = {
        {3, {0, 3, 6, 3}, {0, 10, 15, 7}, 2, false, true, {0, -1, 2, -1}},    // exactly 6: the declarer wins
        {3, {0, 3, 6, 3}, {0, 11, 14, 7}, 2, false, false, {0, 1, -2, 1}},    // 5 and 2/3: the pair wins
        {3, {0, 3, 6, 3}, {0, 10, 15, 7}, 1, false, false, {0, 1, -2, 1}},    // the last point decides
        {4, {0, 0, 12, 0}, {0, 0, 32, 0}, 2, true, true, {0, -4, 8, -4}},     // Solo, every trick
        {5, {0, 7, 0, 5}, {0, 20, 0, 12}, 1, true, false, {0, 8, -16, 8}},    // Solissimo, no trick
        {5, {0, 0, 11, 1}, {0, 0, 31, 1}, 3, false, true, {0, -4, 8, -4}},
    };
    for (const Caso& c : casi) {
        Mano m;
        m.fase = Fase::Finita;
        m.dichiarazione = static_cast<uint8_t>(c.contratto);
        m.dichiarante = 2;
        m.coppia = {0, 1, 3};
        m.turno = m.di_mano = static_cast<uint8_t>(c.ultimo);
        m.monte = {4, 5, 6, 7};
        for (int p = 1; p <= 3; ++p) {
            m.prese[static_cast<size_t>(p)] = static_cast<uint8_t>(c.prese[static_cast<size_t>(p)]);
            m.terzi[static_cast<size_t>(p)] = static_cast<uint8_t>(c.terzi[static_cast<size_t>(p)]);
            m.punti[static_cast<size_t>(p)] = static_cast<float>(c.terzi[static_cast<size_t>(p)]) / 3.0f;
        }
        const Risultato r = risultato(m);
        EXPECT_EQ(r.cappotto, c.cappotto) << "contract " << c.contratto;
        EXPECT_EQ(r.vince_dichiarante, c.vince);
        EXPECT_EQ(r.punti, c.punti);
        EXPECT_EQ(r.terzi[1] + r.terzi[2] + r.terzi[3], 35);
        EXPECT_EQ(r.terzi[static_cast<size_t>(c.ultimo)], c.terzi[static_cast<size_t>(c.ultimo)] + 3);
        EXPECT_EQ(r.ultimo, c.ultimo);
        for (int p = 1; p <= 3; ++p)
            EXPECT_NEAR(r.carte[static_cast<size_t>(p)] * 3, r.terzi[static_cast<size_t>(p)], 1e-4);
    }
}

TEST(ManoInsiemi, ContaEKEsimaElencanoLeCarteInOrdine) {
    uint64_t s = 12345;
    for (int volta = 0; volta < 2000; ++volta) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Sets of every size, from none to all forty.
        const Carte insieme = (s >> 20) & (volta % 2 ? (s >> 3) : ~Carte{0}) & (((Carte{1} << 40) - 1) << 1);
        std::vector<int> attese;
        for (int c = 1; c <= NUM_CARTE; ++c)
            if (insieme & bit_carta(c)) attese.push_back(c);
        ASSERT_EQ(conta(insieme), static_cast<int>(attese.size()));
        for (size_t k = 0; k < attese.size(); ++k) ASSERT_EQ(k_esima(insieme, static_cast<int>(k)), attese[k]);
    }
    EXPECT_EQ(conta((((Carte{1} << 40) - 1) << 1)), 40);
    EXPECT_EQ(k_esima(bit_carta(40), 0), 40);
}
