/*
 * Checks the table's scoring on a prepared table. The fixture names the seats and gives the talon
 * no points. It then fills in each player's thirds, tricks, the declarer and the opposing pair
 * before asking the table for the hand's result. The tests read back the hand points, running
 * totals, result boxes, score panel and logged sound events. For the rankings they read back the
 * message, the match-won flag, the two menu items and the seat order in Appoggio.
 */
#include <gtest/gtest.h>

#include "harness.h"

using namespace velastro;

namespace {
struct Tavola : prova::TavolaPronta {
    Tavola() {
        t.Nome_Giocatore = {"", "Anna", "Bruno", "Carla"};
        t.Numero_Mano = 1;
        // A talon without points, so that the last trick is worth exactly 1.
        t.Mazzo[37] = 4;
        t.Mazzo[38] = 5;
        t.Mazzo[39] = 6;
        t.Mazzo[40] = 7;
    }
    // Card points in thirds before the talon and the last trick; `ultima` wins the last trick.
    void mano(int dichiarante, int dichiarazione, std::array<int, 4> terzi, std::array<int, 4> prese, int ultima) {
        t.Dichiarante = dichiarante;
        t.Dichiarazione = dichiarazione;
        // Coppia holds the two seats other than the declarer, in seat order: declarer 1 gives 2
        // and 3, declarer 2 gives 1 and 3, declarer 3 gives 1 and 2.
        t.Coppia[1] = dichiarante == 1 ? 2 : 1;
        t.Coppia[2] = dichiarante == 3 ? 2 : 3;
        for (int p = 1; p <= 3; ++p) {
            t.Punti_Mano(p, 1) = 0;
            for (int k = 0; k < terzi[p]; ++k) t.Punti_Mano(p, 1) += UN_TERZO;
            t.Prese[p] = prese[p];
        }
        t.Turno = ultima;
        t.risultato();
    }
    bool cappotto_suonato() const {
        for (const auto& r : registro.righe)
            if (r == "{\"ev\":\"sound\",\"effect\":4}") return true;
        return false;
    }
};
}  // namespace

TEST(Punteggio, UnaPresaDaAssoTreEQuattro) {
    Tavola s;
    s.t.Turno = 2;
    s.t.Carte_Tavolo = {0, 1, 3, 4};
    s.t.attribuisco_punteggio();
    // Expects the seat in Turno to be credited with 1⅓ points and one trick.
    EXPECT_FLOAT_EQ(s.t.Punti_Mano(2, 1), 1.0f + UN_TERZO);
    EXPECT_EQ(s.t.Prese[2], 1);
}

TEST(Punteggio, RisultatoDellaMano) {
    struct Caso {
        const char* nome;
        int dichiarante, dichiarazione;
        std::array<int, 4> terzi, prese;
        int ultima;
        std::array<int, 4> punti;
        std::string abb1, abb2;
        bool cappotto;
    };
    // 35 thirds are dealt in all; the last trick adds 3 thirds to its winner.
    const Caso casi[] = {
        {"declarer at exactly 6 wins", 1, 3, {0, 15, 10, 7}, {0, 6, 3, 3}, 1, {0, 2, -1, -1}, "Anna   vince la mano", "", false},
        {"declarer at 5 2/3 loses", 1, 3, {0, 14, 11, 7}, {0, 6, 3, 3}, 1, {0, -2, 1, 1}, std::string(30, ' '),
         "La coppia Bruno-Carla  vince la mano", false},
        {"Solo cappotto by the declarer", 2, 4, {0, 0, 32, 0}, {0, 0, 12, 0}, 2, {0, -4, 8, -4}, "Bruno   vince la mano",
         "CAPPOTTO !", true},
        {"the pair's cappotto against Chiamo", 3, 3, {0, 20, 12, 0}, {0, 7, 5, 0}, 2, {0, 2, 2, -4}, "CAPPOTTO !",
         "La coppia Anna-Bruno  vince la mano", true},
        {"Solissimo lost", 2, 5, {0, 20, 12, 0}, {0, 7, 4, 1}, 1, {0, 4, -8, 4}, std::string(30, ' '),
         "La coppia Anna-Carla  vince la mano", false},
    };
    // In the first case, declarer 1 holds 15 thirds plus 3 for the last trick, 18 thirds or 6
    // points, so Chiamo at base 2 gives +2 and -1 to each of the others. In the second case, 14 +
    // 3 = 17 falls short. Every case holds 32 thirds before the last trick.
    for (const Caso& c : casi) {
        Tavola s;
        s.mano(c.dichiarante, c.dichiarazione, c.terzi, c.prese, c.ultima);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(s.t.Punti_Mano(p, 1), c.punti[p]) << c.nome << " player " << p;
            EXPECT_EQ(s.t.Totale[p], c.punti[p]) << c.nome;
        }
        EXPECT_EQ(s.t.txtAbb[1].Text, c.abb1) << c.nome;
        EXPECT_EQ(s.t.txtAbb[2].Text, c.abb2) << c.nome;
        EXPECT_EQ(s.cappotto_suonato(), c.cappotto) << c.nome;
        EXPECT_EQ(s.t.txtAbb[1].BackColor, colore::BIANCO);
    }
}

TEST(Punteggio, PannelloDeiTotali) {
    Tavola s;
    // Declarer 2 reaches 20 + 3 = 23 thirds and wins the Chiamo. Panel rows 2 to 4 hold seats 1 to
    // 3, names padded before the total.
    s.mano(2, 3, {0, 5, 20, 7}, {0, 2, 8, 2}, 2);
    EXPECT_EQ(s.t.txtScore[2].Text, "    Anna    -1");
    EXPECT_EQ(s.t.txtScore[3].Text, "    Bruno     2");
    EXPECT_EQ(s.t.txtScore[4].Text, "    Carla    -1");
    EXPECT_EQ(s.t.txtScore[1].ForeColor, colore::NERO);
    EXPECT_EQ(s.t.txtScore[2].BackColor, colore::BIANCO);
}

TEST(Classifica, ManoEPartita) {
    struct Caso {
        std::array<int, 4> mano, totali;
        std::string messaggio;
        bool vinta;
        std::array<int, 4> appoggio;
    };
    const Caso casi[] = {
        {{0, 2, -1, -1}, {0, 2, -1, -1}, "", false, {0, 1, 2, 3}},
        {{0, -4, 8, -4}, {0, -4, 8, -4}, "Bruno vince la mano", false, {0, 2, 1, 3}},
        {{0, 8, 8, -16}, {0, 8, 8, -16}, "", false, {0, 1, 2, 3}},
        {{0, 2, -1, -1}, {0, 22, 19, -41}, "Anna vince la partita", true, {0, 1, 2, 3}},
        {{0, 2, -1, -1}, {0, 21, 21, -42}, " La partita si chiude in parità. Occorre continuare", false, {0, 1, 2, 3}},
        {{0, 2, -1, -1}, {0, 10, 10, -20}, "", false, {0, 1, 2, 3}},
        {{0, -1, 2, -1}, {0, 19, 25, -44}, "Bruno vince la partita", true, {0, 2, 1, 3}},
        {{0, -8, 16, -8}, {0, -8, 24, -16}, "Bruno vince la mano e Bruno vince la partita", true, {0, 2, 1, 3}},
    };
    for (const Caso& c : casi) {
        Tavola s;
        s.t.messaggio("");
        // Each case starts from an empty message and the menu as for a match still open, so a won
        // match must flip both items.
        s.t.voce("continue")->Enabled = true;
        s.t.voce("menu_NewGame")->Enabled = false;
        for (int p = 1; p <= 3; ++p) {
            s.t.Punti_Mano(p, 1) = static_cast<float>(c.mano[p]);
            s.t.Totale[p] = static_cast<int16_t>(c.totali[p]);
        }
        s.t.classifica_mano();
        s.t.classifica_partita();
        // In these cases a lone top total of 22 or 25 ends the match, 21 shared asks to continue,
        // and 10 shared leaves the match open.
        EXPECT_EQ(s.t.HOL.Text, c.messaggio);
        EXPECT_EQ(s.t.partita_vinta, c.vinta);
        EXPECT_EQ(s.t.voce("continue")->Enabled, !c.vinta);
        EXPECT_EQ(s.t.voce("menu_NewGame")->Enabled, c.vinta);
        // Appoggio is expected to list seats from the highest total down, ties kept in seat order:
        // totals -8, 24, -16 give 2, 1, 3.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.t.Appoggio[i], c.appoggio[i]) << c.messaggio;
    }
}
