// Showing the partner signals on the table: the nudges of the card just played on the virtual
// clock, their sounds and pauses, the human's choice from the signal list, and whole headless
// matches in which the computer players lead, follow and signal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "table/tavolo.h"

namespace {

using namespace velastro;

// Keeps the sound effects the game asks for.
class Suoni final : public Registro {
public:
    std::vector<int> effetti;
    // Looks for the sound key in the event's line and reads the integer right after it; atoi stops
    // at the first non-digit, so a line holding "ev":"sound","effect":2 followed by more fields
    // adds 2, and lines without the key add nothing.
    void scrivi(const Evento& e) override {
        const std::string r = e.riga();
        const std::string chiave = "\"ev\":\"sound\",\"effect\":";
        const size_t k = r.find(chiave);
        if (k != std::string::npos) effetti.push_back(std::atoi(r.c_str() + k + chiave.size()));
    }
};

// The person answers the signal list with a fixed entry.
class SceglieSegnale final : public Persona {
public:
    explicit SceglieSegnale(int voce) : voce_(voce) {}
    // Answers only the wait for a signal choice, returning false for any other wait, and picks its
    // fixed entry through List2_Click just as a press on the list would.
    bool agisci(Tavolo& t, Attesa a) override {
        if (a != Attesa::Segnale) return false;
        t.List2_Click(voce_);
        return true;
    }

private:
    int voce_;
};

constexpr int CARTA = 15;  // Cinque di Coppe
constexpr double X0 = 200, Y0 = 250;
// Integer arithmetic gives 4 * 6500 / 20 = 1300 ms; the 20 matches the Fattore_Velocita set in
// SetUp, so the two must change together.
constexpr double PAUSA_4 = 4 * 6500 / 20;  // ms at speed "Media"

class Segnali : public ::testing::Test {
protected:
    Tavolo t;
    SceglieSegnale persona{2};
    DriverHeadless d{t, &persona};
    Suoni suoni;

    // Routes the table's events into `suoni` so the tests can read the effects asked for; every
    // sound expectation below is taken with the menu_card_rustle entry checked.
    void SetUp() override {
        t.driver = &d;
        t.registro = &suoni;
        t.voce("menu_card_rustle", 1)->Checked = true;
        t.Centro_X = 400;
        t.Centro_Y = 300;
        t.Larghezza_Carta = 42.5f;
        t.Altezza_Carta = 76.875f;
        t.Fattore_Velocita = 20;
        t.Carte_Giocate = 10;
        t.Dichiarante = 1;
        // Player 1 declares and players 2 and 3 form the pair.
        t.Coppia = {0, 2, 3};
    }

    // Card `c` of player p has just been played and lies at (X0, Y0) with signal s.
    Picture& giocata(int p, int c, int s) {
        // Clears every seat's signal before setting p's, so a signal from an earlier loop case
        // cannot leak in, and places the card at (X0, Y0) so moves read as offsets from that
        // point.
        t.Turno = p;
        t.Carta_Cliccata = c;
        t.Segnale = {};
        t.Segnale[p] = s;
        t.carta[c].Left = X0;
        t.carta[c].Top = Y0;
        return t.carta[c];
    }

    // Each animation must end with all three timers off and EOcarta's interval back to 1.
    void nessun_timer_acceso() {
        EXPECT_FALSE(t.EOcarta.Enabled);
        EXPECT_FALSE(t.NScarta.Enabled);
        EXPECT_FALSE(t.Timer2.Enabled);
        EXPECT_EQ(t.EOcarta.Interval, 1);
    }
};

TEST_F(Segnali, VoloSlidesTheCardTowardsTheMiddle) {
    struct Caso {
        int giocatore;
        double dx_min, dx_max, dy_min, dy_max;
    };
    // Each range spans the steps the slide may take; a card from the right moves towards smaller
    // Left, so its dx is negative.
    const Caso casi[] = {
        {2, -34, -30, 0, 0},   // from the right: left, four units a tick
        {3, 30, 34, 0, 0},     // from the left: right
        {1, 0, 0, -43, -40},   // from the bottom: up, three units a tick
    };
    for (const Caso& c : casi) {
        Picture& p = giocata(c.giocatore, CARTA, 1);
        suoni.effetti.clear();
        const double inizio = d.adesso();
        t.liscio();
        const double dx = p.Left - X0, dy = p.Top - Y0;
        EXPECT_GE(dx, c.dx_min) << "player " << c.giocatore;
        EXPECT_LE(dx, c.dx_max) << "player " << c.giocatore;
        EXPECT_GE(dy, c.dy_min) << "player " << c.giocatore;
        EXPECT_LE(dy, c.dy_max) << "player " << c.giocatore;
        EXPECT_EQ(suoni.effetti, std::vector<int>{1});
        // The virtual clock must advance by at least the full pause even though no real time
        // passes.
        EXPECT_GE(d.adesso() - inizio, PAUSA_4);
        nessun_timer_acceso();
    }
}

TEST_F(Segnali, BussoKnocksTwiceAndComesBack) {
    Picture& p = giocata(2, CARTA, 2);
    const double inizio = d.adesso();
    t.busso();
    EXPECT_EQ(suoni.effetti, (std::vector<int>{2, 2}));
    EXPECT_LE(p.Left, X0);
    EXPECT_GT(p.Left, X0 - 0.31) << "back where it started, at most one step further";
    EXPECT_EQ(p.Top, Y0);
    // The total is at least 1300 + 1300 / 4 = 1625 ms.
    EXPECT_GE(d.adesso() - inizio, PAUSA_4 + PAUSA_4 / 4) << "the pause between the knocks and the final pause";
    nessun_timer_acceso();
}

TEST_F(Segnali, BussoWithATreShowsNothingButStillPauses) {
    // Each card passed as `tre` must leave the card unmoved and silent while the clock still
    // advances by exactly 1300 ms.
    for (int tre : {3, 13, 23, 33}) {
        Picture& p = giocata(3, tre, 2);
        suoni.effetti.clear();
        const double inizio = d.adesso();
        t.busso();
        EXPECT_TRUE(suoni.effetti.empty()) << nome_carta(tre);
        EXPECT_EQ(p.Left, X0);
        EXPECT_EQ(p.Top, Y0);
        EXPECT_EQ(d.adesso() - inizio, PAUSA_4);
        nessun_timer_acceso();
    }
}

TEST_F(Segnali, StriscioDragsTheCardTenUnitsRight) {
    Picture& p = giocata(2, CARTA, 3);
    t.striscio();
    EXPECT_GE(p.Left - X0, 10);
    // The upper bound allows one part-step past the ten units.
    EXPECT_LT(p.Left - X0, 10.31);
    EXPECT_EQ(p.Top, Y0);
    EXPECT_EQ(suoni.effetti, std::vector<int>{3});
    nessun_timer_acceso();
}

TEST_F(Segnali, EOcartaMovesOneStepMoreUnderVolo) {
    for (int segnale : {0, 1, 2, 3})
        for (float passo : {0.5f, -1.0f}) {
            Picture& p = giocata(3, CARTA, segnale);
            t.Spostamento = passo;
            t.EOcarta_Timer();
            // One timer tick moves the card by Spostamento times 4 under signal 1 and times 3
            // otherwise, so signal 1 with a step of -1.0 gives -4 and signal 2 with 0.5 gives 1.5.
            EXPECT_FLOAT_EQ(static_cast<float>(p.Left - X0), (segnale == 1 ? 4 : 3) * passo) << "signal " << segnale;
        }
}

TEST_F(Segnali, SignalListStoresTheEntryAndParks) {
    for (int voce : {0, 1, 2, 3}) {
        t.List2.Left = 500;
        t.List2_Click(voce);
        EXPECT_EQ(t.Segnale[1], voce);
        EXPECT_EQ(t.List2.Left, PARCHEGGIO);
    }
    t.List2.Left = 500;
    // Segnale[1] still reads 3 here, the value the loop's last entry left, and the list is parked
    // all the same.
    t.List2_Click(-1);  // a press beside the entries
    EXPECT_EQ(t.Segnale[1], 3);
    EXPECT_EQ(t.List2.Left, PARCHEGGIO);
}

TEST_F(Segnali, PlayedCardShowsItsSignalExceptInTheLastTrick) {
    struct Caso {
        int carte_giocate;
        std::vector<int> suoni;
    };
    // Up to 33 cards played, effect 0 is followed by the signal's sound 3; from 34 on, only effect
    // 0 is heard.
    const Caso casi[] = {{20, {0, 3}}, {33, {0, 3}}, {34, {0}}, {36, {0}}};
    for (const Caso& c : casi) {
        giocata(3, CARTA, 3);
        t.Carte_Giocate = c.carte_giocate;
        suoni.effetti.clear();
        t.muovo_carta_da_giocare();
        EXPECT_EQ(suoni.effetti, c.suoni) << "cards played " << c.carte_giocate;
        // For player 3 the card ends at 400 - 42.5 - 3 = 354.5 across and 300 + 3 = 303 down.
        EXPECT_EQ(t.carta[CARTA].Left, t.Centro_X - t.Larghezza_Carta - 3);
        EXPECT_EQ(t.carta[CARTA].Top, t.Centro_Y + 3);
    }
}

TEST_F(Segnali, HumanKnocksWithATreAndThePartnerStillAnswers) {
    // Player 2 declares; the human leads the Tre di Coppe in trick 5 and picks Busso.
    t.Dichiarante = 2;
    t.Dichiarazione = 3;
    t.Dichiarazioni = {0, 2, 3, 2};
    t.Coppia = {0, 1, 3};
    t.Carte_In_Mano = {};
    t.Carte_In_Mano[1][1] = 13 + GIOCATA;
    t.Carte_In_Mano[3][1] = 19;  // Cavallo di Coppe
    t.Carte_In_Mano[3][2] = 15;  // Cinque di Coppe
    t.Carte_In_Mano[2][1] = 17;
    t.ricostruisci_mappe();
    t.Carte_Giocate = 13;
    t.Di_Mano = t.Turno = 1;
    t.Segnale = {};
    t.Carta_Cliccata = 13;
    t.Carte_Tavolo = {0, 13, 0, 0};
    t.carta[13].Left = 300;
    // This puts the card at 600 - 153.75 - 23 = 423.25, the position muovo_carta_da_giocare starts
    // from for player 1.
    t.carta[13].Top = 2 * t.Centro_Y - 2 * t.Altezza_Carta - 23;
    // The person answers the list with entry 2, so the signal is set with no sound and the list is
    // hidden again.
    t.muovo_carta_da_giocare();
    EXPECT_EQ(t.Segnale[1], 2);
    EXPECT_TRUE(suoni.effetti.empty()) << "no knock is heard for a Tre";
    EXPECT_FALSE(t.List2.Visible);
    EXPECT_EQ(t.carta[13].Left, t.Centro_X + 3);

    // Player 3, partner of the human, must answer the knock with the card in its first slot and
    // record suit 2 as the suit to return.
    t.Carte_Tavolo[2] = 17;
    t.Turno = 3;
    t.Seme_Busso = 0;
    t.Risposta_Coppia();
    EXPECT_EQ(t.Carte_In_Mano[3][t.Scelta], 19);
    EXPECT_EQ(t.Seme_Busso, 2);
}

// Whole matches: every computer lead and follow, every signal and every fallback, many times.
TEST(PartiteSenzaFinestra, ManyHandsEndWithAResultEach) {
    for (int seme : {3, 11}) {
        // Each seed writes its own log in the test temp directory so the two runs never share a
        // file.
        const std::string registro = ::testing::TempDir() + "velastro_ai_" + std::to_string(seme) + ".jsonl";
        const std::string comando = std::string(VELASTRO_BINARY) + " --headless --human random --hands 300 --seed " +
                                    std::to_string(seme) + " --log " + registro;
        // A run counts only if the binary exits with status 0.
        ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
        FILE* f = std::fopen(registro.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int risultati = 0, giocate = 0;
        char riga[4096];
        while (std::fgets(riga, sizeof riga, f)) {
            const std::string r = riga;
            risultati += r.find("\"ev\":\"result\"") != std::string::npos;
            giocate += r.find("\"ev\":\"play\"") != std::string::npos;
        }
        std::fclose(f);
        // Removes the log before the checks, so a failing expectation leaves no file behind.
        std::remove(registro.c_str());
        EXPECT_EQ(risultati, 300) << "seed " << seme;
        // Each of the 300 hands must log at least 36 plays, 10800 per seed.
        EXPECT_GE(giocate, 300 * 36) << "seed " << seme;
    }
}

}  // namespace
