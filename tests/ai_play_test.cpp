// The computer players' procedures on the table: each asks its decision (ai/, tested on views
// in tests/ai) on the record and leaves the choice where the game reads it: the hand slot in
// Scelta, the signal in Segnale, the knocked suit in Seme_Busso.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "table/tavolo.h"

namespace {

using namespace velastro;

constexpr int den(int v) { return Codice(1, v); }
constexpr int cop(int v) { return Codice(2, v); }
constexpr int bas(int v) { return Codice(3, v); }
constexpr int spa(int v) { return Codice(4, v); }

// A table in the middle of a hand: hands, cards already played, the talon and the trick so far.
class Partita : public ::testing::Test {
protected:
    Tavolo t;
    DriverHeadless d{t, nullptr};

    void SetUp() override {
        t.driver = &d;
        t.Centro_X = 400;
        t.Centro_Y = 300;
        t.Larghezza_Carta = 42.5f;
        t.Altezza_Carta = 76.875f;
        t.Fattore_Velocita = 20;
        t.Carte_Giocate = 10;
        ruoli(1);
    }

    void ruoli(int dichiarante) {
        t.Dichiarante = dichiarante;
        t.Coppia[1] = dichiarante == 1 ? 2 : 1;
        t.Coppia[2] = dichiarante == 3 ? 2 : 3;
    }

    // Player p holds `tiene` in slots 1.., followed by the cards it has already played.
    void mano(int p, const std::vector<int>& tiene, const std::vector<int>& giocate = {}) {
        t.Carte_In_Mano[p] = {};
        int s = 1;
        for (int c : tiene) t.Carte_In_Mano[p][s++] = c;
        for (int c : giocate) t.Carte_In_Mano[p][s++] = c + GIOCATA;
        t.ricostruisci_mappe();
    }

    void monte(const std::vector<int>& carte) {
        for (size_t i = 0; i < 4; ++i) t.Mazzo[37 + i] = static_cast<int16_t>(i < carte.size() ? carte[i] : 0);
    }

    // The card in the chosen slot of player p, 0 when nothing was chosen.
    int scelta(int p) const { return t.Scelta ? t.Carte_In_Mano[p][t.Scelta] : 0; }
};

// --- Queries -------------------------------------------------------------------------------------

TEST_F(Partita, QueriesReadTheMapsThePlayedCardsAndTheTalon) {
    mano(2, {den(1), den(2), den(3), den(4), den(5), den(6), den(7), den(8), den(9), den(10), cop(10)},
         {cop(1)});
    mano(3, {bas(5)});
    monte({bas(10), spa(4), spa(5), spa(6)});
    t.Turno = 2;
    EXPECT_EQ(t.Quante(1), 10);
    EXPECT_EQ(t.Quante(3), 0);
    EXPECT_EQ(t.Cè(2, 2, 10), 1);
    EXPECT_EQ(t.Cè(2, 2, 1), 0) << "a played card is no longer held";

    int v = 10;
    EXPECT_EQ(t.sta_nel_Monte(3, v), 1);
    EXPECT_EQ(v, 30) << "the value argument comes back as the card code";
    v = 5;
    EXPECT_EQ(t.sta_nel_Monte(3, v), 0) << "in a hand, not in the talon";

    EXPECT_TRUE(t.Carta_Uscita(1, 2));
    EXPECT_FALSE(t.Carta_Uscita(10, 2)) << "still in a hand";
    EXPECT_FALSE(t.Carta_Uscita(10, 3)) << "in the talon";
}

// --- Pickers -------------------------------------------------------------------------------------

TEST_F(Partita, ScelgoUnaMinoreTakesTheThirteenthSlotWhenAsked) {
    mano(2, {den(1), den(2), den(3), cop(1), cop(2), cop(3), bas(1), bas(2), bas(3), spa(1), spa(2), spa(3)});
    t.Carte_In_Mano[2][13] = spa(6);
    t.Mappa_Semi.segna(2, spa(6));
    int n = 13;
    t.Scelgo_una_minore(2, n);
    EXPECT_EQ(t.Scelta, 13);
    EXPECT_EQ(t.Carta_Cliccata, spa(6));
}

TEST_F(Partita, ScelgoUnaMinoreStaysInsideTheHand) {
    mano(2, {});
    for (int n : {0, -3, 40}) {
        int k = n;
        t.Scelgo_una_minore(2, k);
        EXPECT_EQ(t.Scelta, 0) << n;
        EXPECT_EQ(k, n) << "the caller's count is left as it was";
    }
}

// --- The choice left in the record ------------------------------------------------------------------

TEST_F(Partita, TheProceduresLeaveTheSlotTheSignalAndTheKnockInTheRecord) {
    // Player 2 leads for the pair: Asso, Due and two small Denari, the Quattro in slot 3.
    t.Turno = t.Di_Mano = 2;
    mano(2, {den(7), den(1), den(4), den(2), cop(9)});
    t.Blocco = 0;
    t.Scelta_Coppia();
    EXPECT_EQ(t.Scelta, 3);
    EXPECT_EQ(t.Segnale[2], 2);
    EXPECT_EQ(t.Seme_Uscito, 1);
    EXPECT_EQ(t.Blocco, 100);

    // Player 3, its partner, answers the knock with its best Denaro and keeps the suit to return.
    t.Carte_Tavolo = {0, 0, den(4), 0};
    t.Turno = 3;
    mano(3, {cop(5), den(10), den(6)});
    t.Risposta_Coppia();
    EXPECT_EQ(t.Scelta, 2);
    EXPECT_EQ(t.Segnale[3], 3);
    EXPECT_EQ(t.Seme_Busso, 1);

    // The declarer with no commanding suit leads nothing by choice.
    ruoli(3);
    t.Carte_Tavolo = {};
    t.Segnale = {};
    t.Turno = t.Di_Mano = 3;
    mano(3, {cop(5), den(10), den(6)});
    t.Scelta = 9;
    t.Scelta_Solo();
    EXPECT_EQ(t.Scelta, 0);
    EXPECT_EQ(t.Seme_Uscito, 5);
    EXPECT_EQ(t.Seme_Busso, 1) << "the declarer leaves the pair's knock alone";
}

// --- A knock across the trick --------------------------------------------------------------------

TEST_F(Partita, AKnockIsAnsweredThenReturnedAtThePairsNextLead) {
    // Player 3 declares; 1 and 2 play together.
    ruoli(3);
    mano(1, {den(9), den(10), cop(5)});
    mano(2, {den(1), den(2), den(4), bas(5)});
    mano(3, {den(5), spa(1), spa(2), spa(3)});

    t.Turno = t.Di_Mano = 2;
    t.Scelta_Coppia();
    ASSERT_EQ(scelta(2), den(4));
    ASSERT_EQ(t.Segnale[2], 2);
    t.Carte_Tavolo[2] = den(4);
    t.Mappa_Semi.togli(2, den(4));
    t.Carte_In_Mano[2][t.Scelta] += GIOCATA;

    t.Turno = 3;
    t.Risposta_Solo();
    t.Carte_Tavolo[3] = scelta(3);

    // The human's partner side: player 1 answers the knock as a computer player would.
    t.Turno = 1;
    t.Risposta_Coppia();
    EXPECT_EQ(scelta(1), den(10));
    EXPECT_EQ(t.Segnale[1], 3);
    EXPECT_EQ(t.Seme_Busso, 1);

    // The declarer takes the next tricks; the knock waits for the pair's next lead.
    t.Segnale = {};
    t.Carte_Tavolo = {};
    t.Turno = t.Di_Mano = 3;
    t.Scelta_Solo();
    EXPECT_EQ(t.Seme_Busso, 1);

    t.Turno = t.Di_Mano = 2;
    t.Scelta_Coppia();
    EXPECT_EQ(scelta(2), den(1));
    EXPECT_EQ(t.Segnale[2], 3);
    EXPECT_EQ(t.Seme_Busso, 0);
}

}  // namespace
