// The table's panels, seats, menus and options as the person meets them.
#include <gtest/gtest.h>

#include "harness.h"
#include "settings/settings_file.h"

using namespace velastro;

namespace {
struct Tavola : prova::TavolaPronta {
    DatiImpostazioni su_disco() {
        DatiImpostazioni d;
        velastro::Set_Read(t.file_impostazioni, d);
        return d;
    }
};
}  // namespace

TEST(Pannelli, ColoriDelMessaggioEDegliAbbinamenti) {
    Tavola s;
    s.t.messaggio("ciao");
    EXPECT_EQ(s.t.HOL.BackColor, colore::BIANCO);
    s.t.messaggio("");
    EXPECT_EQ(s.t.HOL.BackColor, colore::BLU);
    s.t.Text4.Visible = true;
    s.t.txtAbb[3].imposta("x");
    EXPECT_FALSE(s.t.Text4.Visible);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.t.txtAbb[i].BackColor, colore::BIANCO);
    s.t.txtAbb[3].imposta("");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.t.txtAbb[i].BackColor, colore::BLU);
}

TEST(Pannelli, TempoDiGioco) {
    EXPECT_EQ(Tavolo::tempo_giocato(10'000), "0:0:10");
    EXPECT_EQ(Tavolo::tempo_giocato(3'725'000), "1:2:5");
    EXPECT_EQ(Tavolo::tempo_giocato(25 * 3'600'000.0), "25:0:0");  // past a day the hours go on
    Tavola s;
    s.driver->fotogramma(3'600'000);  // an hour later, whatever the time of day
    EXPECT_EQ(s.t.txtTime.Text, "1:0:0");
    EXPECT_EQ(s.t.TxtOrologio.Text.rfind("sono le ", 0), 0u);
}

TEST(Pannelli, FiguraDanzanteConLaMusica) {
    Tavola s;
    s.t.Musica = 1;
    s.t.cornice.Visible = true;
    EXPECT_FALSE(s.t.Aggiorna_Animazione());
    s.t.HelpOL_Click(2);  // the message box gives way to the figure
    EXPECT_TRUE(s.t.Ondrina[1].Visible);
    s.t.menu_rules_Click();
    EXPECT_TRUE(s.t.Text2.Visible);
    EXPECT_FALSE(s.t.Ondrina[13].Visible);
    s.t.menu_rules_Click();
    EXPECT_FALSE(s.t.Text2.Visible);
    EXPECT_TRUE(s.t.Ondrina[13].Visible);
    s.t.Fase = 3;  // names panel open: a click on the table hides the boxes, not the figure's rule
    s.t.Text2.Visible = s.t.Text4.Visible = true;
    s.t.tavolo_Click();
    EXPECT_FALSE(s.t.Text2.Visible || s.t.Text4.Visible);
    s.t.menu_about_Click();
    EXPECT_TRUE(s.t.Text4.Visible);
    s.t.menu_about_Click();
    EXPECT_FALSE(s.t.Text4.Visible);
}

TEST(Posti, NomiAiPostiEColoreDelTurno) {
    Tavola s;
    s.t.Nome_Giocatore = {"", "Anna", "Benedetto", "Carla"};
    s.t.Turno = 2;
    s.t.Pulisci_Tavolo();
    s.t.Posiziona_Players();
    std::vector<const OpDisegno*> lettere;
    for (const auto& op : s.t.superficie.ops)
        if (op.tipo == OpDisegno::Scritta && op.x1 == 785) lettere.push_back(&op);
    ASSERT_EQ(lettere.size(), 9u);
    EXPECT_EQ(lettere.front()->y1, 263);
    EXPECT_EQ(lettere.back()->y1, 367);
    EXPECT_EQ(lettere.front()->colore, colore::BIANCO);
    s.t.Turno = 3;
    s.t.Posiziona_Players();
    const auto& ultima = s.t.superficie.ops.back();
    EXPECT_EQ(ultima.x1, 10);  // player 3's letters come last, now in white
    EXPECT_EQ(ultima.colore, colore::BIANCO);
    // The separator line under the panel row.
    EXPECT_EQ(s.t.superficie.ops[1].tipo, OpDisegno::Linea);
    EXPECT_DOUBLE_EQ(s.t.superficie.ops[1].y1, s.t.cornice.Height + 8);
}

TEST(Menu, VociEStatiAllAvvio) {
    Tavola s;
    std::vector<std::string> barra;
    for (const VoceMenu* v : s.t.barra_menu) barra.push_back(v->Caption);
    EXPECT_EQ(barra, (std::vector<std::string>{"&Partita", "&Regole di gioco", "&Opzioni", "&Suoni", "&Musica",
                                               "&Info", "&Help", "&Esci"}));
    EXPECT_TRUE(s.t.voce("menu_replay")->Enabled);
    EXPECT_TRUE(s.t.voce("continue")->Enabled);
    EXPECT_FALSE(s.t.voce("menu_NewGame")->Enabled);
    EXPECT_TRUE(s.t.voce("velocità_gioco", 2)->Checked);  // defaults of a fresh installation
    EXPECT_TRUE(s.t.voce("menu_card_rustle", 1)->Checked);
    EXPECT_FALSE(s.t.voce("canzoni", 1)->Checked);
    EXPECT_EQ(s.t.voce("fruscio")->Caption, "&Fruscio delle carte(card rustle)");
    EXPECT_FALSE(s.t.scegli_menu("menu_NewGame"));  // disabled items do nothing
    // A name from outside that names nothing is refused; a name the game itself uses must exist.
    EXPECT_FALSE(s.t.scegli_menu("menu_nowhere"));
    EXPECT_FALSE(s.t.scegli_menu("velocità_gioco", 9));
    EXPECT_EQ(s.t.cerca_voce("menu_nowhere"), nullptr);
    EXPECT_THROW(s.t.voce("menu_nowhere"), std::logic_error);
}

TEST(Menu, OgniOpzioneVaSubitoSulFile) {
    Tavola s;
    s.t.scegli_menu("velocità_gioco", 3);
    EXPECT_EQ(s.t.Fattore_Velocita, 30);
    EXPECT_EQ(s.su_disco().Velocita, 3);
    s.t.scegli_menu("menu_solo", 1);
    EXPECT_TRUE(s.t.Solo_Di_Mano);
    EXPECT_EQ(s.su_disco().Opzione_Solo, 1);
    s.t.scegli_menu("menu_card_rustle", 0);
    EXPECT_EQ(s.su_disco().Fruscio, 0);
    s.t.scegli_menu("canzoni", 1);
    EXPECT_EQ(s.su_disco().Musica, 1);
    s.t.scegli_menu("canzoni", 1);
    EXPECT_EQ(s.su_disco().Musica, 0);
    EXPECT_FALSE(s.t.Ondrina[1].Visible);
    int checked = 0;
    for (int i = 1; i <= 3; ++i) checked += s.t.voce("velocità_gioco", i)->Checked;
    EXPECT_EQ(checked, 1);
}

TEST(Menu, IlFileTieneLaManoComeDistribuita) {
    Tavola s;
    for (int i = 1; i <= 40; ++i) s.t.Mazzo[i] = s.t.Mazzo_Distribuito[i] = static_cast<int16_t>(i);
    s.t.Mazzo[37] = 1;  // the talon after an exchange holds cards of the dealt hands
    s.t.scegli_menu("velocità_gioco", 1);
    const auto d = s.su_disco();
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(d.Mazzo[i], i);
}

TEST(Nomi, PannelloDeiNomi) {
    Tavola s;
    s.t.scegli_menu("personalize_players");
    EXPECT_EQ(s.t.Fase, 3);
    EXPECT_FALSE(s.t.cornice.Visible);
    EXPECT_FALSE(s.t.voce("HelpOL", 1)->Enabled);
    s.t.nome_Change(2, "Zeferino");
    s.t.nome_Change(2, "Zeferinoo");
    s.t.nome_Change(2, "Zeferinooo");  // a tenth character is refused
    s.t.nome_Change(3, "Niccolò,\"N\"");  // more than nine characters: refused as typed
    s.t.nome_Change(3, "Nicolò,\"N");
    s.t.nome_Change(1, "Ann\xe2\x82\xac");  // the euro sign exists in the file's code page
    EXPECT_EQ(s.t.Nome_Giocatore[2], "Zeferinoo");
    s.t.cmdOK_MouseDown();
    EXPECT_EQ(s.t.Fase, 1);
    EXPECT_TRUE(s.t.cornice.Visible);
    const auto d = s.su_disco();
    EXPECT_EQ(d.Nome_Giocatore[1], "Ann\xe2\x82\xac");
    EXPECT_EQ(d.Nome_Giocatore[2], "Zeferinoo");
    EXPECT_EQ(d.Nome_Giocatore[3], "Nicolò,\"N");
    EXPECT_EQ(d.Velocita, 2);  // nothing shifted by the comma or the quote
}

// An empty or all-blank name is refused as it is typed, like any other name the panel refuses:
// the previous name stays, in the box, at the seat and in the file.
TEST(Nomi, UnNomeVuotoOSoloDiSpaziEAnnullato) {
    Tavola s;
    s.t.scegli_menu("personalize_players");
    for (const char* vuoto : {"", " ", "   ", "\xc2\xa0", "\xc2\xa0 \xc2\xa0", "         "}) {
        s.t.nome_Change(2, vuoto);
        EXPECT_EQ(s.t.Nome_Giocatore[2], "Bruno") << "\"" << vuoto << "\"";
        EXPECT_EQ(s.t.TxtPlayer[2].Text, "Bruno") << "\"" << vuoto << "\"";
    }
    s.t.nome_Change(3, "C");  // one character is a name
    s.t.nome_Change(3, "");
    EXPECT_EQ(s.t.Nome_Giocatore[3], "C");
    s.t.nome_Change(1, "A B");  // blanks inside a name stay allowed
    EXPECT_EQ(s.t.Nome_Giocatore[1], "A B");
    s.t.cmdOK_MouseDown();
    const auto d = s.su_disco();
    EXPECT_EQ(d.Nome_Giocatore[1], "A B");
    EXPECT_EQ(d.Nome_Giocatore[2], "Bruno");
    EXPECT_EQ(d.Nome_Giocatore[3], "C");
}

// The same through an action script: the seat and the messages keep the name.
TEST(Nomi, UnNomeVuotoDaCopioneNonArrivaAiMessaggi) {
    prova::Partita p("menu personalize_players\nname 2 \nname 3    \nnames_ok\n");
    ASSERT_EQ(p.gioca(1), 0) << p.stallo;
    EXPECT_EQ(p.t.Nome_Giocatore[2], "Bruno");
    EXPECT_EQ(p.t.Nome_Giocatore[3], "Carla");
    for (const auto& r : p.eventi("message")) {
        const std::string testo = prova::testo(r, "text");
        EXPECT_EQ(testo.find("  vince"), std::string::npos) << r;
        EXPECT_NE(testo.rfind(" distribuisce", 0), 0u) << r;  // a message that begins with the bare text
    }
}

TEST(Impostazioni, LaPrimaVoltaValgonoQuelleInstallate) {
    prova::Partita p("", "none");
    std::filesystem::create_directories(p.cartella.percorso / "risorse");
    p.t.cartella_risorse = p.cartella.percorso / "risorse";
    std::ofstream(p.t.cartella_risorse / "config.qvz", std::ios::binary)
        << prova::file_con_mazzo(std::vector<int>(40, 0), 0, 1);
    p.t.Form_Load();
    EXPECT_EQ(p.t.Velocita, 1);
    EXPECT_EQ(p.t.Nome_Giocatore[1], "Anna");
    EXPECT_FALSE(std::filesystem::exists(p.t.file_impostazioni));
    p.t.scegli_menu("velocità_gioco", 3);  // the player's own file appears at the first change
    DatiImpostazioni d;
    velastro::Set_Read(p.t.file_impostazioni, d);
    EXPECT_EQ(d.Velocita, 3);
    EXPECT_EQ(d.Nome_Giocatore[1], "Anna");
}
