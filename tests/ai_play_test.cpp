// The computer players' card play: the queries on the holding maps, the four pickers, the lead
// and the follow of the declarer and of the pair, with the signals they attach.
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

TEST_F(Partita, VincenteComparesRanksOnlyAndCountsAnEmptyPlaceAsARe) {
    struct Caso {
        int tavolo1, tavolo3, carta;
        bool vince;
    };
    // Player 2 on turn.
    const Caso casi[] = {
        {cop(9), 0, cop(8), false},       // third player not yet played: counts as a Re
        {cop(9), 0, cop(10), true},       // Re against the empty place: equal ranks allowed
        {cop(10), 0, cop(1), true},
        {cop(2), 0, cop(1), false},
        {den(10), 0, cop(10), true},      // Re against a Re of another suit
        {cop(4), den(9), cop(7), false},  // the discarded Cavallo still counts
        {cop(4), den(9), cop(3), true},
    };
    t.Turno = 2;
    for (const Caso& c : casi) {
        t.Carte_Tavolo = {0, c.tavolo1, 0, c.tavolo3};
        EXPECT_EQ(t.Vincente(c.carta), c.vince) << nome_carta(c.carta) << " vs " << nome_carta(c.tavolo1) << ", "
                                                << nome_carta(c.tavolo3);
    }
}

// --- Pickers -------------------------------------------------------------------------------------

TEST_F(Partita, PickersFollowTheirOrderOfValues) {
    enum Picker { Maggiore, minore, una_Maggiore };
    struct Caso {
        Picker picker;
        std::vector<int> tiene;
        int attesa;
    };
    const Caso casi[] = {
        {Maggiore, {cop(10), cop(3)}, cop(3)},
        {Maggiore, {cop(3), cop(1)}, cop(1)},
        {Maggiore, {cop(4), cop(10)}, cop(10)},
        {Maggiore, {cop(4), cop(7), cop(9)}, cop(9)},
        {Maggiore, {den(1), spa(2)}, 0},
        {minore, {cop(10), cop(4)}, cop(4)},
        {minore, {cop(1), cop(3), cop(2)}, cop(2)},
        {minore, {cop(1), cop(3)}, cop(3)},
        {minore, {cop(1), cop(9), cop(5)}, cop(5)},
        {minore, {den(4), spa(5)}, 0},
        {una_Maggiore, {cop(4), cop(1), cop(10)}, cop(10)},
        {una_Maggiore, {cop(2), cop(1)}, cop(1)},
        {una_Maggiore, {cop(3), cop(2)}, cop(2)},
        {una_Maggiore, {cop(5), cop(7)}, cop(7)},
        {una_Maggiore, {den(10), spa(3)}, 0},
    };
    t.Turno = 2;
    for (const Caso& c : casi) {
        mano(2, c.tiene);
        t.Seme_Uscito = 2;
        t.Scelta = 7;
        switch (c.picker) {
            case Maggiore: t.Scelgo_la_Maggiore(2); break;
            case minore: t.Scelgo_la_minore(2); break;
            case una_Maggiore: t.Scelgo_una_Maggiore(); break;
        }
        EXPECT_EQ(scelta(2), c.attesa) << "picker " << c.picker << ", first card " << nome_carta(c.tiene[0]);
    }
}

TEST_F(Partita, ScelgoUnaMinoreSparesTheSuitsThatGuardATopCard) {
    struct Caso {
        std::vector<int> tiene;
        int attesa;
    };
    const Caso casi[] = {
        // Pass 1: the first suit without Asso, Due and Tre.
        {{den(1), den(5), cop(6), cop(10), spa(2), spa(7)}, cop(6)},
        // Pass 2 skips Denari (Asso) and Spade (Tre); pass 3 takes Spade (no Asso, no Due).
        {{den(1), den(5), spa(3), spa(7)}, spa(7)},
        // Pass 4 (neither Due nor Tre) before pass 5 (no Asso).
        {{den(2), den(3), den(9), bas(1), bas(8)}, bas(8)},
        // Passes 5, 6, 7 in turn.
        {{den(1), den(2), den(6), cop(2), cop(3), cop(5)}, cop(5)},
        {{den(1), den(2), den(6), cop(1), cop(3), cop(5)}, cop(5)},
        {{den(1), den(2), den(3), den(6), cop(1), cop(2), cop(5)}, cop(5)},
        // Pass 8: every suit holds all three top cards; the lowest value of the first suit.
        {{den(1), den(2), den(3), den(9), den(4), cop(1), cop(2), cop(3), cop(5)}, den(4)},
        // No low card at all: the first suit with a top card gives its Due, else Tre, else Asso.
        {{cop(1), cop(2), cop(3), spa(3)}, cop(2)},
        {{cop(1), cop(3), den(2)}, den(2)},
        {{bas(1), spa(3)}, bas(1)},
    };
    for (const Caso& c : casi) {
        mano(3, c.tiene);
        int n = 12;
        t.Scelgo_una_minore(3, n);
        EXPECT_EQ(scelta(3), c.attesa) << "first card " << nome_carta(c.tiene[0]);
        EXPECT_EQ(t.Carta_Cliccata, c.attesa) << "the card is left in Carta_Cliccata too";
    }
}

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

TEST_F(Partita, ScelgoUnaMinoreEndsWhenTheMapShowsNothing) {
    struct Caso {
        std::vector<int> tiene, giocate;
        std::vector<int> ammesse;  // empty: nothing can be chosen
    };
    const Caso casi[] = {
        {{den(1), cop(7), den(2)}, {den(9)}, {cop(7)}},  // a card of value 4 or more is drawn
        {{den(1), cop(3)}, {den(9)}, {den(1), cop(3)}},  // only top cards: any unplayed one
        {{}, {den(9), den(4)}, {}},                       // nothing left
    };
    for (const Caso& c : casi) {
        mano(2, c.tiene, c.giocate);
        t.Mappa_Semi.azzera();
        int n = 12;
        t.Scelgo_una_minore(2, n);
        if (c.ammesse.empty()) {
            EXPECT_EQ(t.Scelta, 0);
            EXPECT_EQ(t.Carta_Cliccata, 0);
        } else {
            EXPECT_NE(std::find(c.ammesse.begin(), c.ammesse.end(), scelta(2)), c.ammesse.end())
                << "chose " << nome_carta(scelta(2));
        }
    }
}

// --- Leading -------------------------------------------------------------------------------------

struct CasoGuida {
    const char* nome;
    std::vector<int> tiene, giocate, talon;
    int attesa;     // the card led, 0 for no choice
    int segnale;    // the signal attached (pair only)
};

TEST_F(Partita, DeclarerLeadsOnlyFromACommandingSuit) {
    const CasoGuida casi[] = {
        {"void Denari, Coppe without top card stops", {cop(4), cop(5), bas(1), bas(2), bas(3), bas(10)}, {}, {}, 0, 0},
        {"A23 with the Re in the talon", {den(1), den(2), den(3), den(5)}, {}, {den(10)}, den(1), 0},
        {"A23 with the Re held", {den(10), den(3), den(2), den(1)}, {}, {}, den(1), 0},
        {"A23 with the Re played", {den(3), den(2), den(1)}, {den(10)}, {}, den(1), 0},
        {"A23, Re out: next suit", {den(1), den(2), den(3), cop(1), cop(2), cop(3), cop(10)}, {}, {}, cop(1), 0},
        {"A2, Re played", {cop(1), cop(2), cop(5)}, {cop(10)}, {}, cop(1), 0},
        {"A2, Tre played, Re held", {cop(10), cop(1), cop(2)}, {cop(3)}, {}, cop(1), 0},
        {"A2, Tre played, Re in talon", {cop(1), cop(2)}, {cop(3)}, {cop(10)}, cop(1), 0},
        {"A2, Tre played, Re out", {cop(1), cop(2), bas(1), bas(2), bas(3), bas(10)}, {cop(3)}, {}, bas(1), 0},
        {"A2, Re held, Tre out", {cop(1), cop(2), cop(10), bas(1), bas(2), bas(3), bas(10)}, {}, {}, bas(1), 0},
        {"A3, Due played, Re in talon", {spa(3), spa(1)}, {spa(2)}, {spa(10)}, spa(1), 0},
        {"23, Asso played, Re held", {spa(3), spa(2), spa(10)}, {spa(1)}, {}, spa(2), 0},
        {"23, Re played", {spa(3), spa(2)}, {spa(10)}, {}, spa(2), 0},
        {"only Due, Asso and Tre played", {cop(2), cop(9)}, {cop(1), cop(3)}, {}, cop(2), 0},
        {"only Due, Asso played", {cop(2), cop(9), bas(1), bas(2), bas(3), bas(10)}, {cop(1)}, {}, bas(1), 0},
        {"only Asso, Due and Tre played", {den(1)}, {den(2), den(3)}, {}, den(1), 0},
        {"only Tre, Asso and Due played", {den(3), den(6)}, {den(1), den(2)}, {}, den(3), 0},
    };
    ruoli(2);
    t.Turno = t.Di_Mano = 2;
    for (const CasoGuida& c : casi) {
        mano(2, c.tiene);
        mano(3, {}, c.giocate);
        monte(c.talon);
        t.Blocco = 0;
        t.Scelta_Solo();
        EXPECT_EQ(scelta(2), c.attesa) << c.nome;
        EXPECT_EQ(t.Seme_Uscito, c.attesa ? Seme(c.attesa) : 5) << c.nome;
        EXPECT_EQ(t.Blocco, 100) << c.nome;
        EXPECT_EQ(t.Segnale[2], 0) << c.nome;
    }
}

TEST_F(Partita, PairLeadsWithItsSignal) {
    const CasoGuida casi[] = {
        {"void Denari stops at once", {cop(1), cop(2), cop(3), cop(10)}, {}, {}, 0, 0},
        {"A2 and two small: lowest, Busso", {den(7), den(1), den(4), den(2)}, {}, {}, den(4), 2},
        {"A2 and small, only Tre played: Busso", {den(1), den(2), den(6)}, {den(3)}, {}, den(6), 2},
        {"A2 only: next suit", {den(1), den(2), cop(1), cop(2), cop(3), cop(10)}, {}, {}, cop(1), 3},
        {"A2, Tre and Re played: Asso", {den(1), den(2), den(5)}, {den(3), den(10)}, {}, den(1), 3},
        {"A23 with the Re held", {den(10), den(3), den(2), den(1)}, {}, {}, den(1), 3},
        {"A23 with the Re in the talon: next suit", {den(1), den(2), den(3), cop(2), cop(9)}, {cop(1), cop(3)},
         {den(10)}, cop(2), 3},
        {"A3, Due played: Asso", {den(3), den(1)}, {den(2)}, {}, den(1), 3},
        {"A3 and small: lowest, no Busso", {den(3), den(1), den(8), den(5)}, {}, {}, den(5), 3},
        {"A3 only, then void Coppe: none", {den(3), den(1), bas(1), bas(2), bas(3), bas(10)}, {}, {}, 0, 0},
        {"23, Asso played, two cards", {den(3), den(2)}, {den(1)}, {}, den(2), 3},
        {"23, Asso played, three cards", {den(5), den(3), den(2)}, {den(1)}, {}, den(2), 3},
        {"23, Asso out: next suit", {den(3), den(2), cop(1), cop(2), cop(3), cop(10)}, {}, {}, cop(1), 3},
        {"only Tre, Asso and Due played: Volo", {den(3)}, {den(1), den(2)}, {}, den(3), 1},
        {"only Asso, Due and Tre out", {den(1), den(6)}, {den(2), den(3)}, {}, den(1), 3},
    };
    t.Turno = t.Di_Mano = 2;
    for (const CasoGuida& c : casi) {
        mano(2, c.tiene);
        mano(3, {}, c.giocate);
        monte(c.talon);
        t.Segnale = {};
        t.Seme_Busso = 0;
        t.Scelta = 9;
        t.Scelta_Coppia();
        EXPECT_EQ(scelta(2), c.attesa) << c.nome;
        EXPECT_EQ(t.Segnale[2], c.segnale) << c.nome;
        EXPECT_EQ(t.Seme_Uscito, c.attesa ? Seme(c.attesa) : 5) << c.nome;
    }
}

TEST_F(Partita, PairReturnsTheKnockedSuitFirst) {
    struct Caso {
        std::vector<int> tiene;
        int attesa, segnale;
    };
    const Caso casi[] = {
        {{den(1), den(2), den(3), den(10), cop(9), cop(3)}, cop(3), 3},
        {{den(1), den(2), den(3), den(10), cop(9)}, cop(9), 1},
        {{den(1), den(2), den(3), den(10)}, 0, 0},  // the suit is gone: nothing, and the knock is spent
    };
    t.Turno = t.Di_Mano = 3;
    for (const Caso& c : casi) {
        mano(3, c.tiene);
        t.Segnale = {};
        t.Seme_Busso = 2;
        t.Scelta_Coppia();
        EXPECT_EQ(scelta(3), c.attesa);
        EXPECT_EQ(t.Segnale[3], c.segnale);
        EXPECT_EQ(t.Seme_Busso, 0);
    }
}

// --- Following -----------------------------------------------------------------------------------

struct CasoRisposta {
    const char* nome;
    int di_mano;
    std::array<int, 4> tavolo;  // [1..3]
    std::array<int, 4> segnali;
    std::vector<int> tiene;
    int attesa;        // 0: no choice (the trick loop draws)
    int segnale;
    int seme_busso;    // Seme_Busso after, starting from 9
};

TEST_F(Partita, DeclarerWinsCheaplyOrPlaysLow) {
    const CasoRisposta casi[] = {
        {"second: Re beats the Cavallo", 1, {0, cop(9), 0, 0}, {}, {cop(6), cop(10)}, cop(10), 0, 9},
        {"second: nothing beats the Re", 1, {0, cop(10), 0, 0}, {}, {cop(9), cop(6)}, cop(6), 0, 9},
        {"second: only the suit led counts", 1, {0, cop(9), 0, 0}, {}, {den(3), cop(6), cop(10)}, cop(10), 0, 9},
        {"second: a Cavallo never wins", 1, {0, cop(4), 0, 0}, {}, {cop(9), cop(7)}, cop(7), 0, 9},
        {"third: first winning card in slot order", 3, {0, cop(5), 0, cop(4)}, {}, {cop(3), cop(6), cop(2)}, cop(3),
         0, 9},
        {"third: a discard still counts by rank", 3, {0, den(9), 0, cop(4)}, {}, {cop(7), cop(10)}, cop(10), 0, 9},
        {"void: gives away a low card", 1, {0, cop(9), 0, 0}, {}, {den(1), den(5), spa(7)}, spa(7), 0, 9},
    };
    ruoli(2);
    t.Turno = 2;
    for (const CasoRisposta& c : casi) {
        t.Di_Mano = c.di_mano;
        t.Carte_Tavolo = c.tavolo;
        t.Segnale = c.segnali;
        t.Seme_Busso = 9;
        mano(2, c.tiene);
        t.Risposta_Solo();
        EXPECT_EQ(scelta(2), c.attesa) << c.nome;
        EXPECT_EQ(t.Seme_Uscito, Seme(c.tavolo[c.di_mano])) << c.nome;
        EXPECT_EQ(t.Segnale[2], 0) << c.nome;
        EXPECT_EQ(t.Seme_Busso, 9) << c.nome;
    }
}

TEST_F(Partita, PairFollowsWithItsSignal) {
    // Player 1 declares; player 2 is on turn with partner 3.
    const CasoRisposta casi[] = {
        {"Busso: best card, return the suit", 3, {0, spa(6), 0, spa(4)}, {0, 0, 0, 2}, {spa(5), spa(3)}, spa(3), 3, 4},
        {"Busso over the declarer's Asso", 3, {0, spa(1), 0, spa(4)}, {0, 0, 0, 2}, {spa(5), spa(3)}, spa(3), 3, 0},
        {"Busso, void in the suit", 3, {0, den(5), 0, spa(4)}, {0, 0, 0, 2}, {den(6), cop(7)}, 0, 0, 4},
        {"Busso over an Asso of another suit", 3, {0, den(1), 0, cop(4)}, {0, 0, 0, 2}, {cop(3), cop(9)}, cop(3), 3,
         0},
        {"Busso, last card of the suit", 3, {0, 0, 0, cop(4)}, {0, 0, 0, 2}, {cop(9), den(5)}, cop(9), 1, 2},
        {"Busso, Asso on the table, no Due or Tre", 3, {0, cop(1), 0, cop(4)}, {0, 0, 0, 2}, {cop(10), cop(5)},
         cop(10), 3, 2},
        {"second, void: gives away", 1, {0, cop(9), 0, 0}, {}, {den(1), den(5), bas(6)}, bas(6), 0, 9},
        {"third, void, partner ahead", 3, {0, cop(10), 0, cop(3)}, {}, {den(1), den(5), bas(6)}, 0, 0, 9},
        {"third, void, declarer ahead", 3, {0, cop(3), 0, cop(10)}, {}, {den(1), den(5), bas(6)}, bas(6), 0, 9},
        {"plays low with Striscio", 1, {0, cop(8), 0, 0}, {}, {cop(9), cop(5)}, cop(5), 3, 9},
        {"Due captures the declarer's Asso", 1, {0, cop(1), 0, 0}, {}, {cop(2), den(5)}, cop(2), 1, 0},
        {"Tre over the partner's Asso", 3, {0, cop(7), 0, cop(1)}, {}, {cop(5), cop(3)}, cop(3), 3, 0},
        {"Asso on the table, only small cards", 1, {0, cop(1), 0, 0}, {}, {cop(9), cop(5)}, cop(5), 3, 9},
        {"an Asso of another suit still counts", 3, {0, den(1), 0, cop(6)}, {}, {cop(2), cop(7)}, cop(2), 3, 0},
    };
    t.Turno = 2;
    for (const CasoRisposta& c : casi) {
        t.Di_Mano = c.di_mano;
        t.Carte_Tavolo = c.tavolo;
        t.Segnale = c.segnali;
        t.Seme_Busso = 9;
        mano(2, c.tiene);
        t.Risposta_Coppia();
        EXPECT_EQ(scelta(2), c.attesa) << c.nome;
        EXPECT_EQ(t.Segnale[2], c.segnale) << c.nome;
        EXPECT_EQ(t.Seme_Busso, c.seme_busso) << c.nome;
    }
}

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
