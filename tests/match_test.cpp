// Whole hands played headless through the person's actions, checked on the log and the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "harness.h"

using namespace velastro;
using prova::intero;
using prova::Partita;
using prova::vettore;

namespace {

// The deck that deals these hands when player 3 deals (player 1 receives positions 1..12).
std::vector<int> mazzo_per(const std::vector<int>& p1, const std::vector<int>& p2, const std::vector<int>& p3,
                           const std::vector<int>& monte) {
    std::vector<int> m;
    for (const auto* v : {&p1, &p2, &p3, &monte}) m.insert(m.end(), v->begin(), v->end());
    return m;
}

std::vector<int> mazzo_in_ordine() {
    std::vector<int> m(40);
    std::iota(m.begin(), m.end(), 1);
    return m;
}

// Each player holds one top card of every suit: everybody passes.
const std::vector<int> TUTTI_PASSANO = mazzo_per({1, 4, 5, 6, 12, 14, 15, 23, 24, 25, 31, 34},
                                                 {2, 7, 8, 13, 16, 17, 21, 26, 27, 32, 35, 36},
                                                 {3, 9, 10, 11, 18, 19, 22, 28, 29, 33, 37, 38}, {20, 30, 39, 40});

// Player 2 holds Asso, Due, Tre, 4 and 5 of Spade with the Re di Spade in the talon: Solo.
const std::vector<int> SOLO_DEL_DUE = mazzo_per({1, 7, 8, 12, 16, 17, 21, 26, 27, 36, 37, 38},
                                                {31, 32, 33, 34, 35, 4, 5, 6, 14, 15, 24, 25},
                                                {2, 3, 9, 10, 11, 13, 18, 19, 22, 23, 28, 29}, {40, 39, 20, 30});

// Answers the end-of-hand wait with the given menu choices in turn, then plays automatically.
class ScelteFineMano final : public Persona {
public:
    explicit ScelteFineMano(std::vector<std::string> scelte) : scelte_(std::move(scelte)) {}
    bool agisci(Tavolo& t, Attesa a) override {
        if (a == Attesa::SceltaFineMano && prossima_ < scelte_.size()) return t.scegli_menu(scelte_[prossima_++]) || true;
        return auto_->agisci(t, a);
    }

private:
    std::vector<std::string> scelte_;
    size_t prossima_ = 0;
    std::unique_ptr<Persona> auto_ = persona_automatica();
};

// At every wait for the person during a hand, notes whether "Continua" or "Nuova partita" could
// be chosen, and tries them; at the end of each hand answers with the given choices in turn.
class SorveglianteMenu final : public Persona {
public:
    explicit SorveglianteMenu(std::vector<std::string> scelte) : fine_mano_(std::move(scelte)) {}
    bool agisci(Tavolo& t, Attesa a) override {
        if (a == Attesa::SceltaFineMano) {
            if (!t.voce("menu_NewGame")->Enabled) nuova_spenta_a_fine_mano = true;
            ++mani_;
            if (prossima_ < fine_mano_.size()) return t.scegli_menu(fine_mano_[prossima_++]) || true;
            return auto_->agisci(t, a);
        }
        ++attese_[std::min(mani_, 2)];
        for (const char* nome : {"continue", "menu_NewGame"}) {
            if (t.voce(nome)->Enabled)
                abilitate.push_back(std::string(nome) + " enabled in hand " + std::to_string(mani_ + 1) +
                                    " at a wait for " + nome_attesa(a));
            // A choice made now would be lost: it must not be possible.
            if (t.scegli_menu(nome)) scelte_prese.push_back(nome);
        }
        return auto_->agisci(t, a);
    }
    std::vector<std::string> abilitate, scelte_prese;
    bool nuova_spenta_a_fine_mano = false;
    int attese_in_mano(int dalla) const { return attese_[std::min(dalla, 2)]; }

private:
    std::vector<std::string> fine_mano_;
    size_t prossima_ = 0;
    int mani_ = 0;  // hands ended so far
    std::array<int, 3> attese_{};  // waits watched in the first hand, the second, the later ones
    std::unique_ptr<Persona> auto_ = persona_automatica();
};

}  // namespace

// "Continua" and "Nuova partita" are disabled while a hand is in play, in every hand: the first,
// the next after "Continua", a replayed one, the first of a new match and the hands after it.
TEST(Mani, ContinuaENuovaPartitaSpenteDuranteOgniMano) {
    Partita p;
    auto persona = std::make_unique<SorveglianteMenu>(
        std::vector<std::string>{"continue", "menu_replay", "continue", "menu_NewGame", "continue"});
    DriverHeadless driver(p.t, persona.get());
    p.t.driver = &driver;
    ASSERT_EQ(p.gioca(14), 0) << p.stallo;
    EXPECT_GT(persona->attese_in_mano(1), 0);
    EXPECT_GT(persona->attese_in_mano(2), 0);
    EXPECT_TRUE(persona->abilitate.empty()) << persona->abilitate.size() << " waits, first: " << persona->abilitate[0];
    EXPECT_TRUE(persona->scelte_prese.empty()) << persona->scelte_prese[0];
    // At the end of a hand they are offered again (a won match takes only "Continua" away).
    EXPECT_FALSE(persona->nuova_spenta_a_fine_mano);
}

TEST(Mani, RipetizioneDuranteLaSceltaDelCartaro) {
    Partita p("menu menu_replay\n");
    p.scrivi_impostazioni(prova::file_con_mazzo(mazzo_in_ordine(), 2));
    ASSERT_EQ(p.gioca(1), 0) << p.stallo;
    EXPECT_TRUE(p.eventi("draw").empty());  // the draw ended at once
    const auto deal = p.eventi("deal").at(0);
    EXPECT_EQ(intero(deal, "dealer"), 2);
    EXPECT_NE(deal.find("\"replay\":true"), std::string::npos);
    const std::vector<int> ordine = mazzo_in_ordine();
    EXPECT_EQ(vettore(deal, "deck"), std::vector<double>(ordine.begin(), ordine.end()));
    // Dealer 2: player 3 receives positions 1..12, player 1 13..24, player 2 25..36, sorted.
    EXPECT_EQ(vettore(deal, "hands"),
              (std::vector<double>{13, 20, 19, 18, 17, 16, 15, 14, 23, 22, 21, 24,   //
                                   30, 29, 28, 27, 26, 25, 33, 32, 31, 36, 35, 34,   //
                                   3, 2, 1, 10, 9, 8, 7, 6, 5, 4, 12, 11}));
    EXPECT_EQ(vettore(deal, "talon"), (std::vector<double>{37, 38, 39, 40}));
    const std::vector<std::string> messaggi = p.eventi("message");
    EXPECT_NE(std::find(messaggi.begin(), messaggi.end(),
                        "{\"ev\":\"message\",\"text\":\" Ripetizione dell'ultima mano. Il Cartaro è Bruno\"}"),
              messaggi.end());
}

TEST(Mani, CarteDellaPersonaDisposteInFila) {
    Partita p("menu menu_replay\n", "none");
    p.scrivi_impostazioni(prova::file_con_mazzo(mazzo_in_ordine(), 2));
    p.gioca(0);  // stops at the person's first declaration
    const float W = p.t.Larghezza_Carta, H = p.t.Altezza_Carta;
    for (int i = 1; i <= 12; ++i) {
        const Picture& c = p.t.carta[p.t.Carte_In_Mano[1][i]];
        EXPECT_FLOAT_EQ(c.Left, 400 + (i - 7) * W / 2) << i;
        EXPECT_FLOAT_EQ(c.Top, 600 - H - 20) << i;
        if (i > 1) {
            EXPECT_GT(c.z, p.t.carta[p.t.Carte_In_Mano[1][i - 1]].z);
        }
    }
    EXPECT_EQ(p.t.List1.Left, 400 + 4 * W);  // the declaration list waits on the table
}

TEST(Mani, TrePassiPassanoIlMazzo) {
    Partita p("menu menu_replay\n");
    p.scrivi_impostazioni(prova::file_con_mazzo(TUTTI_PASSANO, 3));
    ASSERT_EQ(p.gioca(1), 0) << p.stallo;
    const auto dichiarazioni = p.eventi("declare");
    ASSERT_GE(dichiarazioni.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(intero(dichiarazioni[i], "code"), 1);
    EXPECT_EQ(intero(dichiarazioni[0], "player"), 1);  // the player after dealer 3 speaks first
    ASSERT_GE(p.eventi("allpass").size(), 1u);
    EXPECT_EQ(intero(p.eventi("allpass")[0], "dealer"), 1);
    const auto mani = p.eventi("deal");
    ASSERT_GE(mani.size(), 2u);
    EXPECT_EQ(intero(mani[1], "hand"), 1);  // the hand number stays
    EXPECT_EQ(intero(mani[1], "dealer"), 1);
    EXPECT_NE(mani[1].find("\"replay\":false"), std::string::npos);
    EXPECT_EQ(intero(dichiarazioni[3], "player"), 2);  // now player 2 speaks first
}

TEST(Mani, ConSoloSiIlDichiaranteEsceSempre) {
    for (int opzione : {1, 2}) {
        Partita p("menu menu_replay\n");
        p.scrivi_impostazioni(prova::file_con_mazzo(SOLO_DEL_DUE, 3, 3, opzione));
        ASSERT_EQ(p.gioca(1), 0) << p.stallo;
        const auto dich = p.eventi("declare");
        EXPECT_EQ(intero(dich[1], "code"), 4);  // player 2 says Solo
        EXPECT_EQ(intero(dich[2], "code"), 2);  // player 3 Buono
        const auto r = p.eventi("result").at(0);
        EXPECT_EQ(intero(r, "declarer"), 2);
        EXPECT_EQ(intero(p.eventi("play").at(0), "player"), opzione == 1 ? 2 : 1) << "Solo option " << opzione;
    }
}

TEST(Mani, RipetereAFineManoTogliePuntiERigiocaLaStessaMano) {
    Partita p;
    auto persona = std::make_unique<ScelteFineMano>(std::vector<std::string>{"menu_replay"});
    DriverHeadless driver(p.t, persona.get());
    p.t.driver = &driver;
    ASSERT_EQ(p.gioca(2), 0) << p.stallo;
    const auto mani = p.eventi("deal");
    const auto risultati = p.eventi("result");
    ASSERT_EQ(risultati.size(), 2u);
    const auto ultima = mani.back();
    EXPECT_NE(ultima.find("\"replay\":true"), std::string::npos);
    EXPECT_EQ(vettore(ultima, "deck"), vettore(mani[mani.size() - 2], "deck"));
    EXPECT_EQ(intero(ultima, "dealer"), intero(mani[mani.size() - 2], "dealer"));
    EXPECT_EQ(intero(risultati[1], "hand"), 1);
    // The totals hold the replayed hand's points only.
    EXPECT_EQ(vettore(risultati[1], "totals"), vettore(risultati[1], "points"));
}

TEST(Mani, NuovaPartitaAzzeraEFaScegliereIlCartaro) {
    Partita p;
    auto persona = std::make_unique<ScelteFineMano>(std::vector<std::string>{"continue", "menu_NewGame"});
    DriverHeadless driver(p.t, persona.get());
    p.t.driver = &driver;
    p.t.Nome_Giocatore = {"", "Ugo", "Eva", "Ida"};
    ASSERT_EQ(p.gioca(3), 0) << p.stallo;
    const auto risultati = p.eventi("result");
    ASSERT_EQ(risultati.size(), 3u);
    EXPECT_EQ(intero(risultati[1], "hand"), 2);
    EXPECT_EQ(intero(risultati[2], "hand"), 1);
    EXPECT_EQ(vettore(risultati[2], "totals"), vettore(risultati[2], "points"));
    EXPECT_EQ(p.eventi("dealer").size(), 2u);  // a dealer draw at each match's start
    EXPECT_EQ(p.t.Nome_Giocatore[2], "Bruno");  // names come from the settings file
}

TEST(Mani, RifiutoDelSemeDaSeguire) {
    Partita p("", "none");
    Tavolo& t = p.t;
    t.Form_Load();
    t.layout_iniziale();
    t.Fase = 6;
    t.Blocco = 0;
    t.Di_Mano = 2;
    t.Turno = 1;
    t.Carte_Tavolo = {0, 0, 15, 0};  // Cinque di Coppe led
    t.Carte_In_Mano[1] = {0, 1, 14, 25};
    t.ricostruisci_mappe();
    for (int c : {1, 14, 25}) t.carta[c].Tag = "jolly";
    t.carta_MouseDown(1, 1);
    EXPECT_EQ(t.Carta_Cliccata, 0);
    EXPECT_EQ(t.Carte_In_Mano[1][1], 1);
    EXPECT_EQ(p.eventi("msgbox").back(), "{\"ev\":\"msgbox\",\"text\":\"You have Coppe\"}");
    t.carta_MouseDown(14, 2);  // a right click plays nothing
    EXPECT_EQ(t.Carta_Cliccata, 0);
    t.carta_MouseDown(14, 1);
    EXPECT_EQ(t.Carta_Cliccata, 14);
    EXPECT_EQ(t.Carte_In_Mano[1][2], 114);
    EXPECT_FALSE(t.Mappa_Semi.ha(1, 2, 4));
    t.Carta_Cliccata = 0;
    t.carta_MouseDown(14, 1);  // played already: its tag is gone
    EXPECT_EQ(t.Carta_Cliccata, 0);
}

TEST(Mani, DichiarazioniRifiutateDellaPersona) {
    struct Caso {
        int dichiarazione, dichiarante;
        std::string copione;
        int codice, nuova_dichiarazione, nuovo_dichiarante;
    };
    const Caso casi[] = {
        {0, 0, "declare 2\ndeclare 1\n", 1, 1, 1},             // Buono refused when nobody declared
        {1, 2, "declare 2\ndeclare 3\n", 3, 3, 1},             // after passes: Chiamo
        {3, 2, "declare 1\ndeclare 3\ndeclare 2\n", 2, 3, 2},  // after Chiamo: Passo and Chiamo refused
        {3, 2, "declare 4\n", 4, 4, 1},                        // Solo outbids
        {4, 3, "declare 3\n", 3, 4, 3},                        // below Solo: recorded, no effect
    };
    for (const Caso& c : casi) {
        Partita p(c.copione, "none");
        p.t.Form_Load();
        p.t.layout_iniziale();
        p.t.Turno = 1;
        p.t.Dichiarazione = c.dichiarazione;
        p.t.Dichiarante = c.dichiarante;
        p.t.Decido_Dichiarazione();
        EXPECT_EQ(p.t.Dichiarazioni[1], c.codice) << c.copione;
        EXPECT_EQ(p.t.Dichiarazione, c.nuova_dichiarazione) << c.copione;
        EXPECT_EQ(p.t.Dichiarante, c.nuovo_dichiarante) << c.copione;
        EXPECT_EQ(p.t.TxtPlayer[1].Text, Nome_Dichiarazione[c.codice - 1]);
    }
}

TEST(Mani, PostiDelleCarteSulTavolo) {
    Partita p;
    Tavolo& t = p.t;
    t.Form_Load();
    t.layout_iniziale();
    const float W = t.Larghezza_Carta, H = t.Altezza_Carta;
    struct Caso {
        int giocatore;
        double x, y;
    };
    for (const Caso& c : {Caso{1, 403, 303}, Caso{2, 403, 300 - H - 3}, Caso{3, 400 - W - 3, 303}}) {
        t.Turno = c.giocatore;
        t.Carte_Giocate = 34;  // last trick: no signal
        t.Carta_Cliccata = 117;
        t.carta[17].Top = 600 - H - 20;
        t.muovo_carta_da_giocare();
        EXPECT_EQ(t.Carta_Cliccata, 17);
        EXPECT_FLOAT_EQ(t.carta[17].Left, c.x) << c.giocatore;
        EXPECT_FLOAT_EQ(t.carta[17].Top, c.y) << c.giocatore;
    }
}
