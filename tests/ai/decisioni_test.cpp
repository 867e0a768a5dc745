// The computer players' decisions on views built here: the questions, the pickers, the lead and
// the follow with their signals, the fallbacks of a trick, the bid, the call and the exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sedile.h"

namespace {

using namespace velastro;
using namespace velastro::prova;
using ai::Giocata;

// --- Questions -----------------------------------------------------------------------------------

TEST(Domande, VincenteComparesRanksOnlyAndCountsAnEmptyPlaceAsARe) {
    struct Caso {
        int tavolo1, tavolo3, carta;
        bool vince;
    };
    // Player 2 decides.
    const Caso casi[] = {
        {cop(9), 0, cop(8), false},       // third player not yet played: counts as a Re
        {cop(9), 0, cop(10), true},       // Re against the empty place: equal ranks allowed
        {cop(10), 0, cop(1), true},
        {cop(2), 0, cop(1), false},
        {den(10), 0, cop(10), true},      // Re against a Re of another suit
        {cop(4), den(9), cop(7), false},  // the discarded Cavallo still counts
        {cop(4), den(9), cop(3), true},
    };
    for (const Caso& c : casi) {
        Sedile s(2);
        s.presa(1, {0, c.tavolo1, 0, c.tavolo3});
        EXPECT_EQ(ai::vincente(s, c.carta), c.vince) << nome_carta(c.carta) << " vs " << nome_carta(c.tavolo1) << ", "
                                                     << nome_carta(c.tavolo3);
    }
}

TEST(Domande, TheMapNotTheSlotsSaysWhatIsHeld) {
    Sedile s(2);
    s.mano({den(1), den(5), cop(10)}, {cop(1)}).uscite({bas(5)}).monte({bas(10), spa(4), spa(5), spa(6)});
    EXPECT_EQ(ai::quante(s, 1), 2);
    EXPECT_EQ(ai::quante(s, 2), 1) << "a played card is no longer held";
    EXPECT_TRUE(ai::uscita(s, 1, 2));
    EXPECT_TRUE(ai::uscita(s, 5, 3));
    EXPECT_FALSE(ai::uscita(s, 10, 3)) << "in the talon";
    EXPECT_TRUE(ai::nel_monte(s, bas(10)));
    EXPECT_EQ(ai::trova(s, cop(10), 12), 3);
    EXPECT_EQ(ai::trova(s, cop(1), 12), 0) << "played";
    s.v.mappa &= ~regole::bit_carta(den(5));
    EXPECT_FALSE(ai::ce(s, 1, 5)) << "the map is what a decision trusts";
    EXPECT_EQ(ai::trova(s, den(5), 12), 2) << "while the slot still holds it";
}

// --- Pickers -------------------------------------------------------------------------------------

TEST(Scelte, PickersFollowTheirOrderOfValues) {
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
    for (const Caso& c : casi) {
        Sedile s(2);
        for (size_t i = 0; i < c.tiene.size(); ++i) {
            s.v.mano[i + 1] = static_cast<uint8_t>(c.tiene[i]);
            s.v.mappa |= regole::bit_carta(c.tiene[i]);
        }
        const int scelta = c.picker == Maggiore ? ai::la_maggiore(s, 2)
                           : c.picker == minore ? ai::la_minore(s, 2)
                                                : ai::una_maggiore(s, 2);
        EXPECT_EQ(scelta, c.attesa) << "picker " << c.picker << ", first card " << nome_carta(c.tiene[0]);
    }
}

TEST(Scelte, UnaMinoreSparesTheSuitsThatGuardATopCard) {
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
        Sedile s(3);
        for (size_t i = 0; i < c.tiene.size(); ++i) {
            s.v.mano[i + 1] = static_cast<uint8_t>(c.tiene[i]);
            s.v.mappa |= regole::bit_carta(c.tiene[i]);
        }
        SorteFissa sorte;
        EXPECT_EQ(ai::una_minore(s, 12, sorte), c.attesa) << "first card " << nome_carta(c.tiene[0]);
        EXPECT_EQ(sorte.estratti + sorte.rinnovi, 0) << "a card the map shows needs no draw";
    }
}

TEST(Scelte, UnaMinoreLooksAsFarAsTheSlotsItIsGiven) {
    // The declarer's called card in slot 13: found only when thirteen slots are looked over.
    Sedile s(2);
    s.mano({den(1), den(2), den(3), cop(1), cop(2), cop(3), bas(1), bas(2), bas(3), spa(1), spa(2), spa(3), spa(6)});
    SorteFissa sorte;
    EXPECT_EQ(ai::una_minore(s, 13, sorte), spa(6));
    // With twelve slots the map's card is not found: the draw takes a slot instead.
    SorteFissa altra({0.0});
    EXPECT_NE(ai::una_minore(s, 12, altra), spa(6));
    EXPECT_EQ(altra.rinnovi, 1);
    for (int n : {0, -3}) {
        SorteFissa nessuna;
        EXPECT_EQ(ai::una_minore(s, n, nessuna), 0) << n;
        EXPECT_EQ(nessuna.estratti, 0) << n;
    }
    SorteFissa oltre;
    EXPECT_EQ(ai::una_minore(s, 40, oltre), spa(6)) << "a count beyond the slots is the slots";
}

TEST(Scelte, UnaMinoreDrawsAfterAReseedWhenTheMapShowsNothing) {
    // The map is empty while the slots hold Asso di Denari, Sette di Coppe, Due di Denari and a
    // played Cavallo: a fresh seed, then slots floor(12 r) + 1 until a card of value 4 or more.
    Sedile s(2);
    s.mano({den(1), cop(7), den(2)}, {den(9)});
    s.v.mappa = 0;
    SorteFissa sorte({0.0, 0.25, 0.1});
    EXPECT_EQ(ai::una_minore(s, 12, sorte), cop(7));
    EXPECT_EQ(sorte.rinnovi, 1);
    EXPECT_EQ(sorte.estratti, 3) << "slot 1 (an Asso), slot 4 (played), then slot 2";
    // Only top cards: the draws give up, and the first unplayed card is taken.
    s.mano({den(1), cop(3)}, {den(9)});
    s.v.mappa = 0;
    SorteFissa vana;
    EXPECT_EQ(ai::una_minore(s, 12, vana), den(1));
    // Nothing left to give.
    s.mano({}, {den(9), den(4)});
    SorteFissa niente;
    EXPECT_EQ(ai::una_minore(s, 12, niente), 0);
}

// --- Leading -------------------------------------------------------------------------------------

struct CasoGuida {
    const char* nome;
    std::vector<int> tiene, giocate, talon;
    int attesa;   // the card led, 0 for no choice
    int segnale;  // the signal given (pair only)
};

TEST(Uscita, DeclarerLeadsOnlyFromACommandingSuit) {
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
    for (const CasoGuida& c : casi) {
        Sedile s(2, 2);
        s.mano(c.tiene).uscite(c.giocate).monte(c.talon).presa(2, {});
        s.v.seme_busso = 3;
        const Giocata g = ai::guida_solo(s);
        EXPECT_EQ(g.carta, c.attesa) << c.nome;
        EXPECT_EQ(g.seme, c.attesa ? Seme(c.attesa) : 0) << c.nome;
        EXPECT_EQ(g.segnale, 0) << c.nome;
        EXPECT_EQ(g.seme_busso, 3) << c.nome << ": the declarer leaves the pair's knock alone";
    }
}

TEST(Uscita, PairLeadsWithItsSignal) {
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
    for (const CasoGuida& c : casi) {
        Sedile s(2, 1);
        s.mano(c.tiene).uscite(c.giocate).monte(c.talon).presa(2, {});
        const Giocata g = ai::guida_coppia(s);
        EXPECT_EQ(g.carta, c.attesa) << c.nome;
        EXPECT_EQ(g.segnale, c.segnale) << c.nome;
        EXPECT_EQ(g.seme, c.attesa ? Seme(c.attesa) : 0) << c.nome;
    }
}

TEST(Uscita, PairReturnsTheKnockedSuitFirst) {
    struct Caso {
        std::vector<int> tiene;
        int attesa, segnale;
    };
    const Caso casi[] = {
        {{den(1), den(2), den(3), den(10), cop(9), cop(3)}, cop(3), 3},
        {{den(1), den(2), den(3), den(10), cop(9)}, cop(9), 1},
        {{den(1), den(2), den(3), den(10)}, 0, 0},  // the suit is gone: nothing, and the knock is spent
    };
    for (const Caso& c : casi) {
        Sedile s(3, 1);
        s.mano(c.tiene).presa(3, {});
        s.v.seme_busso = 2;
        const Giocata g = ai::guida_coppia(s);
        EXPECT_EQ(g.carta, c.attesa);
        EXPECT_EQ(g.segnale, c.segnale);
        EXPECT_EQ(g.seme, 2);
        EXPECT_EQ(g.seme_busso, 0);
    }
}

// --- Following -----------------------------------------------------------------------------------

struct CasoRisposta {
    const char* nome;
    int di_mano;
    std::array<int, 4> tavolo;  // [1..3]
    std::array<int, 4> segnali;
    std::vector<int> tiene;
    int attesa;      // 0: no choice (the trick's draw follows)
    int segnale;
    int seme_busso;  // the knocked suit after, starting from 9
};

TEST(Risposta, DeclarerWinsCheaplyOrPlaysLow) {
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
    for (const CasoRisposta& c : casi) {
        Sedile s(2, 2);
        s.mano(c.tiene).presa(c.di_mano, c.tavolo, c.segnali);
        s.v.seme_busso = 9;
        SorteFissa sorte;
        const Giocata g = ai::risposta_solo(s, sorte);
        EXPECT_EQ(g.carta, c.attesa) << c.nome;
        EXPECT_EQ(g.seme, Seme(c.tavolo[static_cast<size_t>(c.di_mano)])) << c.nome;
        EXPECT_EQ(g.segnale, c.segnale) << c.nome;
        EXPECT_EQ(g.seme_busso, c.seme_busso) << c.nome;
    }
}

TEST(Risposta, PairFollowsWithItsSignal) {
    // Player 1 declares; player 2 decides with partner 3.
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
    for (const CasoRisposta& c : casi) {
        Sedile s(2, 1);
        s.mano(c.tiene).presa(c.di_mano, c.tavolo, c.segnali);
        s.v.seme_busso = 9;
        SorteFissa sorte;
        const Giocata g = ai::risposta_coppia(s, sorte);
        EXPECT_EQ(g.carta, c.attesa) << c.nome;
        EXPECT_EQ(g.segnale, c.segnale) << c.nome;
        EXPECT_EQ(g.seme_busso, c.seme_busso) << c.nome;
    }
}

// --- The whole choice of a card ------------------------------------------------------------------

TEST(Giocata, TheLastTrickLeadsTheOneCardLeftWithTheSignalTheLeadChose) {
    // A member of the pair with only the Tre di Denari left, Asso and Due played: Volo.
    Sedile s(2, 1);
    s.mano({den(3)}, {cop(1), cop(2), cop(3), cop(4), cop(5), cop(6), cop(7), cop(8), cop(9), cop(10), bas(4)});
    s.uscite({den(1), den(2)}).presa(2, {});
    s.v.carte_giocate = 33;
    SorteFissa sorte;
    const Giocata g = ai::gioca(s, sorte);
    EXPECT_EQ(g.carta, den(3));
    EXPECT_EQ(g.segnale, regole::SEGNALE_VOLO);
    // The declarer with one card that no rule would lead: led all the same, without a draw.
    Sedile d(3, 3);
    d.mano({spa(4)}).presa(3, {});
    d.v.carte_giocate = 33;
    EXPECT_EQ(ai::gioca(d, sorte).carta, spa(4));
    EXPECT_EQ(sorte.estratti + sorte.rinnovi, 0);
}

TEST(Giocata, ALeadWithoutChoiceGivesACardAwayAndAFollowWithoutChoiceDraws) {
    // The declarer's lead finds no commanding suit: the low-card picker, no draw.
    Sedile d(2, 2);
    d.mano({cop(4), cop(5), bas(1), bas(2), bas(3), bas(10)}).presa(2, {});
    d.v.carte_giocate = 6;
    SorteFissa nessuna;
    EXPECT_EQ(ai::gioca(d, nessuna).carta, cop(4));
    EXPECT_EQ(nessuna.estratti + nessuna.rinnovi, 0);

    // Third, void in Coppe, the partner's Tre over the declarer's Re: nothing chosen, so slots are
    // drawn without a reseed: slot 1 (an Asso with another Denaro beside it) is refused, slot 2 taken.
    Sedile c(2, 1);
    c.mano({den(1), den(5), bas(6)}).presa(3, {0, cop(10), 0, cop(3)});
    SorteFissa sorte({0.0, 0.1});
    EXPECT_EQ(ai::gioca(c, sorte).carta, den(5));
    EXPECT_EQ(sorte.estratti, 2);
    EXPECT_EQ(sorte.rinnovi, 0);
}

TEST(Giocata, TheDrawFollowsSuitAndKeepsTopCardsOfLongSuits) {
    struct Caso {
        const char* nome;
        bool segue;
        std::vector<double> estrazioni;
        int attesa;
    };
    // Slots: 1 Cinque di Denari, 2 Asso di Coppe, 3 Sei di Coppe, 4 Tre di Spade; Coppe led.
    const Caso casi[] = {
        {"another suit is refused while Coppe are held", true, {0.0, 0.2}, cop(6)},
        {"an Asso beside a low card of its suit is refused", true, {0.1, 0.2}, cop(6)},
        {"a lone top card of its suit is taken when leading", false, {0.3}, spa(3)},
        {"leading, any low card", false, {0.0}, den(5)},
    };
    for (const Caso& c : casi) {
        Sedile s(3, 1);
        s.mano({den(5), cop(1), cop(6), spa(3)}).presa(c.segue ? 2 : 3, {0, 0, cop(9), 0});
        SorteFissa sorte(c.estrazioni);
        EXPECT_EQ(ai::a_caso(s, c.segue, sorte), c.attesa) << c.nome;
    }
}

// --- Bid -----------------------------------------------------------------------------------------

TEST(Dichiarazione, TheWishComesFromTheTopCardsAndTheLengthOfTheBestSuit) {
    struct Caso {
        const char* nome;
        std::vector<int> tiene, talon;
        int desiderio;
    };
    const Caso casi[] = {
        {"A2 and two more Coppe: 8, Chiamo", {cop(1), cop(2), cop(9), cop(4), den(5), spa(6)}, {}, 3},
        {"the same with a fifth Coppe: 10, Passo", {cop(1), cop(2), cop(9), cop(4), cop(5), den(5)}, {}, 1},
        {"A23 and Cavallo of Denari: 12 in suit 1, Passo", {den(1), den(2), den(3), den(9), cop(5)}, {}, 1},
        {"the same in Bastoni: Chiamo", {bas(1), bas(2), bas(3), bas(9), cop(5)}, {}, 3},
        {"9 in Denari, 10 in Spade: Passo", {den(1), den(2), den(3), spa(1), spa(2), spa(4), spa(5), spa(6)}, {}, 1},
        {"A23, Re and Quattro of Spade: Solissimo", {spa(1), spa(2), spa(3), spa(10), spa(4)}, {}, 5},
        {"A23 and two small, the Re in the talon: Solo", {spa(1), spa(2), spa(3), spa(5), spa(4)}, {spa(10)}, 4},
        {"A23 and two small, the Re elsewhere: Chiamo", {spa(1), spa(2), spa(3), spa(5), spa(4)}, {}, 3},
        {"A23 and the Quattro of Spade: 12 in suit 4, Passo", {spa(1), spa(2), spa(3), spa(4)}, {}, 1},
        {"8 in Denari and in Spade: Denari, Chiamo", {den(1), den(2), den(4), den(5), spa(1), spa(2), spa(4), spa(5)}, {}, 3},
        {"nothing", {den(4), cop(5), bas(6), spa(7)}, {}, 1},
    };
    for (const Caso& c : casi) {
        Sedile s(2);
        s.mano(c.tiene).monte(c.talon);
        EXPECT_EQ(ai::desiderio(s), c.desiderio) << c.nome;
    }
}

TEST(Dichiarazione, AfterADeclarationAComputerOutbidsOrSaysBuono) {
    struct Caso {
        int finora, desiderio, detta;
    };
    const Caso casi[] = {
        {0, 1, 1}, {1, 1, 1}, {1, 3, 3}, {3, 3, 2}, {3, 1, 2}, {4, 3, 2}, {4, 5, 5}, {5, 5, 2},
    };
    // Hands whose wish is 1, 3 and 5.
    const std::vector<int> mani[6] = {{den(4)}, {}, {}, {cop(1), cop(2), cop(9), cop(4)}, {},
                                      {spa(1), spa(2), spa(3), spa(10), spa(4)}};
    for (const Caso& c : casi) {
        Sedile s(3);
        s.mano(mani[c.desiderio]);
        s.v.dichiarazione = c.finora;
        ASSERT_EQ(ai::desiderio(s), c.desiderio);
        EXPECT_EQ(ai::dichiarazione(s), c.detta) << "after " << c.finora << ", wish " << c.desiderio;
        EXPECT_TRUE(regole::dichiarazione_ammessa(c.finora, c.detta));
    }
}

// --- Call, exchange, return ----------------------------------------------------------------------

TEST(Contratto, TheCallNamesTheFirstTopCardLackedAndNeverOneHeld) {
    struct Caso {
        std::vector<int> alte;  // the declarer's Assi, Due and Tre
        int attesa;
        const char* perche;
    };
    const Caso casi[] = {
        {{3, 2, 11}, 1, "Tre and Due di Denari, Asso di Coppe: Denari comes first"},
        {{3}, 1, "only the Tre di Denari"},
        {{31}, 32, "only the Asso di Spade"},
        {{13, 12}, 11, "Tre and Due di Coppe, no Denari"},
        {{1, 2, 3, 11, 12, 13, 21}, 22, "complete suits are passed over"},
        {{}, 3, "no top card at all: the Tre di Denari"},
        {{11, 12, 13}, 3, "Coppe complete, Denari empty: the Tre di Denari"},
        {{1, 2, 3}, 11, "holds the Tre di Denari: the first top card it lacks"},
        {{1, 2, 3, 11, 12, 13, 21, 22, 23}, 31, "holds the Tre di Denari, only Spade left"},
        {{1, 2, 3, 31, 32, 33}, 11, "holds the Tre di Denari and all of Spade"},
        {{1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 33}, 0, "nothing to call"},
    };
    for (const Caso& c : casi) {
        Sedile s(2, 2);
        s.mano(c.alte);
        EXPECT_EQ(ai::chiamata(s), c.attesa) << c.perche;
    }
}

struct CasoScambio {
    const char* nome;
    std::vector<int> mano;  // the declarer's cards (with the called card when handed over)
    std::array<int, 4> monte;
    int chiamata, detentore;
    std::vector<std::pair<int, int>> coppie;  // (taken, given) in the order made
};

TEST(Contratto, TheExchangeTakesTopCardsThenTheCalledSuitsCourtCards) {
    const CasoScambio casi[] = {
        // Asso di Coppe and Tre di Spade in the first pass, the Re of the called Bastoni in the
        // second; the Coppe without top cards go first.
        {"top cards then a court card of the called suit", {1, 2, 3, 21, 22, 4, 6, 7, 14, 15, 16, 17, 34},
         {11, 5, 33, 30}, 22, 3, {{11, 14}, {33, 15}, {30, 16}}},
        // No called card (Solo): top cards only.
        {"Solo", {1, 2, 3, 21, 4, 6, 7, 14, 15, 16, 17, 34}, {11, 5, 33, 30}, 0, 0, {{11, 14}, {33, 15}}},
        // The called card in the talon is taken like a top card (the map shows it already).
        {"called card in the talon", {1, 2, 3, 21, 4, 6, 7, 14, 15, 16, 17, 34, 22}, {22, 5, 8, 9}, 22, 0,
         {{22, 14}}},
        // Four top cards: no second pass.
        {"four top cards", {1, 2, 3, 21, 22, 23, 24, 25, 31, 32, 38, 39, 40}, {11, 12, 13, 33}, 32, 2,
         {{11, 38}, {12, 39}, {13, 40}, {33, 24}}},
        // The Fante put back is taken again for the Cavallo; the Re for the Due di Denari.
        {"a card put back taken again", {1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 38, 39}, {33, 5, 6, 40}, 32, 3,
         {{33, 38}, {38, 39}, {40, 2}}},
        // Fante, Cavallo and Re di Denari go for Asso, Due and the called Tre di Denari, and all
        // three are taken back: six pairs, the called card itself among the cards put back.
        {"six pairs", {8, 9, 10, 11, 12, 13, 21, 22, 23, 31, 32, 33, 3}, {1, 2, 3, 14}, 3, 0,
         {{1, 8}, {2, 9}, {3, 10}, {8, 3}, {9, 12}, {10, 13}}},
        {"nothing worth taking", {4, 6, 7, 14, 15, 16, 17, 24, 25, 26, 27, 34}, {5, 8, 9, 10}, 0, 0, {}},
    };
    for (const CasoScambio& c : casi) {
        Sedile s(2, 2);
        s.mano(c.mano);
        // Until the exchange the called card in the talon is only marked, not held.
        if (c.detentore == 0 && c.chiamata != 0) s.v.mano[13] = 0;
        s.v.monte = {static_cast<uint8_t>(c.monte[0]), static_cast<uint8_t>(c.monte[1]),
                     static_cast<uint8_t>(c.monte[2]), static_cast<uint8_t>(c.monte[3])};
        s.v.carta_chiamata = c.chiamata;
        s.v.detentore_chiamata = c.detentore;
        SorteFissa sorte;
        const regole::Azione a = ai::scambio(s, sorte);
        ASSERT_EQ(a.coppie, c.coppie.size()) << c.nome;
        for (size_t i = 0; i < c.coppie.size(); ++i) {
            EXPECT_EQ(a.dal_monte[i], c.coppie[i].first) << c.nome << " pair " << i;
            EXPECT_EQ(a.dalla_mano[i], c.coppie[i].second) << c.nome << " pair " << i;
        }
        EXPECT_EQ(sorte.estratti, 0) << c.nome;
    }
}

TEST(Contratto, TheReturnIsTheCardTheDeclarerWouldGiveAway) {
    Sedile s(3, 3);
    s.mano({den(1), den(2), den(3), cop(9), cop(1), bas(1), bas(2), bas(3), spa(1), spa(2), spa(3), spa(10), cop(2)});
    SorteFissa sorte;
    // Coppe holds no Tre: pass 7 gives its Cavallo, found in slot 4 of thirteen.
    EXPECT_EQ(ai::restituzione(s, sorte), cop(9));
}

}  // namespace
