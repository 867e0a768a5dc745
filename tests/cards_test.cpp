/*
 * Checks the card code helpers, the tables behind taking and scoring, and the small containers for
 * the hand, the deck, the suit map and the per-hand points. Each test builds its own `Tavolo`,
 * `Partita`, `MappaSemi` or `Stato` and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <set>

#include "harness.h"

using namespace velastro;

// Codes run ten to a suit. The cases outside 1..40 show the mapping keeps counting in tens, so 0
// reads as suit 0 with value 10 and 117 as suit 12 with value 7.
TEST(Carte, SemeEValore) {
    struct Caso {
        int codice, seme, valore;
    };
    for (const Caso& c : {Caso{1, 1, 1}, Caso{10, 1, 10}, Caso{11, 2, 1}, Caso{31, 4, 1}, Caso{40, 4, 10},
                          Caso{0, 0, 10}, Caso{130, 13, 10}, Caso{117, 12, 7}}) {
        EXPECT_EQ(Seme(c.codice), c.seme) << c.codice;
        EXPECT_EQ(ValCarta(c.codice), c.valore) << c.codice;
    }
}

TEST(Carte, TabelleDiPresaEPunti) {
    // Within a suit: 3, 2, Asso, re, cavallo, fante, 7, 6, 5, 4.
    const int ordine[] = {3, 2, 1, 10, 9, 8, 7, 6, 5, 4};
    // Each value in `ordine` must outrank the next, so `Forza` has to be strictly decreasing along
    // the taking order.
    for (int i = 1; i < 10; ++i) EXPECT_GT(Forza[ordine[i - 1]], Forza[ordine[i]]);
    float totale = 0;
    // Summed over all forty cards the points come to ten and two thirds, which leaves fractional
    // thirds in the total.
    for (int c = 1; c <= 40; ++c) totale += Punti_Carta[ValCarta(c)];
    EXPECT_NEAR(totale, 10.0f + 2.0f / 3.0f, 1e-4);
    EXPECT_EQ(Punti_Carta[2], 1.0f / 3.0f);
    EXPECT_EQ(Nome_Dichiarazione[4], "Solissimo");
    EXPECT_EQ(Nome_Seme[2], "Coppe");
}

TEST(Carte, TrovoCartaSaltaLeCarteGiocate) {
    Tavolo t;
    // Slot 0 is unused. Code 5 (suit 1, value 5) sits in slots 1 and 4, and code 17 (suit 2, value
    // 7) sits in slot 2.
    t.Carte_In_Mano[1] = {0, 5, 17, 105, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(t.Trovo_Carta(1, 5, 1, 12), 1);
    EXPECT_EQ(t.Trovo_Carta(1, 7, 2, 12), 2);
    // Writing 105 into a slot makes `Trovo_Carta` skip it; when no unskipped copy is left it
    // returns 0.
    t.Carte_In_Mano[1][1] = 105;
    EXPECT_EQ(t.Trovo_Carta(1, 5, 1, 12), 4);  // the first unplayed copy
    t.Carte_In_Mano[1][4] = 105;
    EXPECT_EQ(t.Trovo_Carta(1, 5, 1, 12), 0);
    EXPECT_EQ(t.Trovo_Carta(1, 7, 2, 1), 0);  // beyond n
}

TEST(Carte, MescolaDaUnaPermutazioneELasciaAppoggioAZero) {
    prova::Partita p;
    p.driver->fotogramma(1);
    std::set<std::vector<int16_t>> ordini;
    for (int volta = 0; volta < 200; ++volta) {
        // Moving the clock on by 7 each round changes the seed, so all 200 shuffles must differ.
        p.driver->fotogramma(7);  // the seed follows the clock
        p.t.Mescola();
        // `Mazzo[1..40]` must hold each code from 1 to 40 exactly once, while `Mazzo[0]` stays 0.
        std::set<int> viste(p.t.Mazzo.begin() + 1, p.t.Mazzo.end());
        ASSERT_EQ(viste.size(), 40u);
        EXPECT_EQ(*viste.begin(), 1);
        EXPECT_EQ(*viste.rbegin(), 40);
        EXPECT_EQ(p.t.Mazzo[0], 0);
        for (int16_t a : p.t.Appoggio) ASSERT_EQ(a, 0);
        ordini.insert(std::vector<int16_t>(p.t.Mazzo.begin(), p.t.Mazzo.end()));
    }
    EXPECT_EQ(ordini.size(), 200u);
}

TEST(Carte, MappaSemiComeStringhe) {
    MappaSemi m;
    EXPECT_EQ(m.riga(1, 1), std::string(10, '\0'));
    m.segna(1, 3);
    m.segna(1, 10);
    // A marked value shows as '*' at index value-1 of the ten-character row.
    EXPECT_EQ(m.riga(1, 1), std::string("\0\0*\0\0\0\0\0\0*", 10));
    m.togli(1, 3);
    // Removing a mark leaves a space rather than '\0', and `quante` counts only the '*' entries.
    EXPECT_EQ(m.riga(1, 1), std::string("\0\0 \0\0\0\0\0\0*", 10));
    EXPECT_EQ(m.quante(1, 1), 1);
    EXPECT_TRUE(m.ha(1, 1, 10));
    EXPECT_FALSE(m.ha(1, 1, 3));
}

TEST(Stato, PuntiManoOltreLaVentesimaMano) {
    Stato s;
    // Writing hands 1 to 60 checks that indices past 20 are stored and read back.
    for (int h = 1; h <= 60; ++h) s.Punti_Mano(2, h) = static_cast<float>(h);
    EXPECT_EQ(s.Punti_Mano(2, 21), 21.0f);
    EXPECT_EQ(s.Punti_Mano(2, 60), 60.0f);
    s.Punti_Mano.azzera();
    EXPECT_EQ(s.Punti_Mano(2, 21), 0.0f);
}
