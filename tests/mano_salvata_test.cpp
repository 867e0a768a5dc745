// The saved deal of the settings file: it stays in the file, with its dealer, until a new deal
// replaces it, whatever the game writes in between; and "Ripeti ultima mano" announces a replay
// only when the saved deal can be dealt, and then deals exactly that deal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <sstream>

#include "harness.h"
#include "settings/settings_file.h"

using namespace velastro;
using prova::intero;
using prova::Partita;
using prova::vettore;

namespace {

// A deal as a settings file would hold it: the deck in reverse order, dealt by player 3.
std::vector<int> mazzo_salvato() {
    std::vector<int> m(40);
    std::iota(m.rbegin(), m.rend(), 1);
    return m;
}
constexpr int CARTARO_SALVATO = 3;

std::vector<double> come_nel_log(const std::vector<int>& m) { return {m.begin(), m.end()}; }

DatiImpostazioni su_disco(const std::filesystem::path& file) {
    DatiImpostazioni d;
    velastro::Set_Read(file, d);
    return d;
}

// The file holds the saved deal and its dealer, line for line.
void tiene_la_mano_salvata(const std::filesystem::path& file, const std::string& dopo) {
    SCOPED_TRACE("the settings file after " + dopo);
    const DatiImpostazioni d = su_disco(file);
    const std::vector<int> atteso = mazzo_salvato();
    EXPECT_EQ(std::vector<int>(d.Mazzo.begin() + 1, d.Mazzo.end()), atteso);
    EXPECT_EQ(d.Cartaro, CARTARO_SALVATO);
}

// Every write the person can cause before the first deal of a session: each option of the
// menus and the names panel.
const std::vector<std::pair<std::string, std::string>>& scritture() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"speed Bassa", "menu velocità_gioco 1\n"},
        {"speed Media", "menu velocità_gioco 2\n"},
        {"speed Alta", "menu velocità_gioco 3\n"},
        {"card rustle No", "menu menu_card_rustle 0\n"},
        {"card rustle Si", "menu menu_card_rustle 1\n"},
        {"Solo Si", "menu menu_solo 1\n"},
        {"Solo No", "menu menu_solo 2\n"},
        {"Solissimo Si", "menu menu_solissimo 1\n"},
        {"Solissimo No", "menu menu_solissimo 2\n"},
        {"online help No", "menu HelpOL 2\n"},
        {"online help Si", "menu HelpOL 1\n"},
        {"music on", "menu canzoni 1\n"},
        {"music on and off", "menu canzoni 1\nmenu canzoni 1\n"},
        {"the names panel confirmed", "menu personalize_players\nnames_ok\n"},
        {"a name changed in the names panel", "menu personalize_players\nname 2 Zeno\nnames_ok\n"},
        {"every option and the names panel",
         "menu velocità_gioco 1\nmenu menu_card_rustle 0\nmenu menu_solo 1\nmenu menu_solissimo 1\n"
         "menu HelpOL 2\nmenu canzoni 1\nmenu personalize_players\nname 1 Ada\nnames_ok\n"},
    };
    return v;
}

// The settings file of a game in which hands were played: it holds a deal with its dealer.
std::string file_con_la_mano() { return prova::file_con_mazzo(mazzo_salvato(), CARTARO_SALVATO, 2); }

// The deal of a replay: the saved deck, the saved dealer, announced as a replay.
void e_la_mano_salvata(const Partita& p) {
    const auto mani = p.eventi("deal");
    ASSERT_FALSE(mani.empty());
    EXPECT_NE(mani[0].find("\"replay\":true"), std::string::npos) << mani[0];
    EXPECT_EQ(vettore(mani[0], "deck"), come_nel_log(mazzo_salvato()));
    EXPECT_EQ(intero(mani[0], "dealer"), CARTARO_SALVATO);
    EXPECT_TRUE(p.eventi("msgbox").empty()) << p.eventi("msgbox").front();
}

}  // namespace

// An option changed (or the names confirmed) before the first deal writes the file: its deal
// and dealer must still be there afterwards.
TEST(ManoSalvata, OgniScritturaPrimaDellaPrimaManoTieneLaMano) {
    for (const auto& [nome, copione] : scritture()) {
        SCOPED_TRACE(nome);
        Partita p(copione, "none");  // the script, then nobody: the game stops at the dealer draw
        p.scrivi_impostazioni(file_con_la_mano());
        EXPECT_EQ(p.gioca(0), 3);
        EXPECT_TRUE(p.eventi("deal").empty());
        tiene_la_mano_salvata(p.t.file_impostazioni, nome);
    }
}

// The issue's own steps, then the replay: it deals the saved deal with the saved dealer.
TEST(ManoSalvata, RipetereDopoUnaScritturaDaLaManoSalvata) {
    for (const auto& [nome, copione] : scritture()) {
        SCOPED_TRACE(nome);
        Partita p(copione + "menu menu_replay\n");
        p.scrivi_impostazioni(file_con_la_mano());
        ASSERT_EQ(p.gioca(1), 0) << p.stallo;
        e_la_mano_salvata(p);
        // A replay deals the saved deal again and does not save anything new.
        tiene_la_mano_salvata(p.t.file_impostazioni, nome + " and the replayed hand");
    }
}

// The same through the headless command, as the issue reports it.
TEST(ManoSalvata, IlComandoRipeteLaManoDopoIlCambioDiVelocita) {
    prova::CartellaTemporanea dir;
    const auto file = dir.percorso / "config.qvz", copione = dir.percorso / "azioni.txt",
               log = dir.percorso / "log.jsonl";
    std::ofstream(file, std::ios::binary) << file_con_la_mano();
    std::ofstream(copione) << "menu velocità_gioco 3\nmenu menu_replay\n";
    const std::string comando = std::string(VELASTRO_BINARY) + " --headless --seed 4 --hands 1 --human auto" +
                                " --settings " + file.string() + " --script " + copione.string() + " --log " +
                                log.string() + " 2>/dev/null";
    const int r = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(r));
    ASSERT_EQ(WEXITSTATUS(r), 0);
    std::ifstream in(log);
    std::string riga, mano;
    bool avviso = false;
    while (std::getline(in, riga)) {
        if (mano.empty() && prova::tipo(riga) == "deal") mano = riga;
        avviso = avviso || prova::tipo(riga) == "msgbox";
    }
    ASSERT_FALSE(mano.empty());
    EXPECT_NE(mano.find("\"replay\":true"), std::string::npos) << mano;
    EXPECT_EQ(vettore(mano, "deck"), come_nel_log(mazzo_salvato()));
    EXPECT_EQ(intero(mano, "dealer"), CARTARO_SALVATO);
    EXPECT_FALSE(avviso);
    tiene_la_mano_salvata(file, "the headless run");
}

// Names confirmed, the program closed and started again: the deal is still there to replay.
TEST(ManoSalvata, DopoUnCambioDiNomeEUnRiavvioLaManoSiRipete) {
    std::string contenuto;
    {
        Partita p("menu personalize_players\nname 1 Ada\nnames_ok\nmenu menu_quit\n", "none");
        p.scrivi_impostazioni(file_con_la_mano());
        ASSERT_EQ(p.gioca(0), 0) << p.stallo;
        std::ifstream in(p.t.file_impostazioni, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        contenuto = ss.str();
    }
    Partita p("menu menu_replay\n");
    p.scrivi_impostazioni(contenuto);
    ASSERT_EQ(p.gioca(1), 0) << p.stallo;
    EXPECT_EQ(p.t.Nome_Giocatore[1], "Ada");
    e_la_mano_salvata(p);
}

// Between the dealer draw and the deal the table already knows the new dealer; a write then
// (an option changed during the draw's last pause) still saves the old deal's own dealer.
TEST(ManoSalvata, IlCartaroSalvatoRestaQuelloDellaMano) {
    Partita p("", "none");
    p.scrivi_impostazioni(file_con_la_mano());
    p.t.Form_Load();
    p.t.layout_iniziale();
    p.t.Cartaro = 1;  // as the dealer draw leaves it
    p.t.scegli_menu("velocità_gioco", 1);
    tiene_la_mano_salvata(p.t.file_impostazioni, "a speed change after the dealer draw");
}

// A file whose deal cannot be dealt (a card twice, or no dealer): the replay is refused with the
// game's message and never announced; the hand that follows is a fresh deal.
TEST(ManoSalvata, UnaManoCheNonSiPuoDistribuireNonVieneAnnunciata) {
    std::vector<int> doppia = mazzo_salvato();
    doppia[39] = doppia[0];
    const std::vector<std::pair<std::string, std::string>> file = {
        {"a card twice", prova::file_con_mazzo(doppia, CARTARO_SALVATO)},
        {"no dealer", prova::file_con_mazzo(mazzo_salvato(), 0)},
        {"only the first position", prova::file_con_mazzo([] {
             std::vector<int> m(40, 0);
             m[0] = 7;
             return m;
         }(), CARTARO_SALVATO)},
    };
    for (const auto& [nome, contenuto] : file) {
        SCOPED_TRACE(nome);
        Partita p("menu menu_replay\n");
        p.scrivi_impostazioni(contenuto);
        std::string abbinamenti;
        p.registro.osservatore = [&](const std::string& r) {
            if (prova::tipo(r) == "deal" && abbinamenti.empty())
                abbinamenti = p.t.txtAbb[1].Text + "|" + p.t.txtAbb[2].Text;
        };
        ASSERT_EQ(p.gioca(1), 0) << p.stallo;
        const auto avvisi = p.eventi("msgbox");
        ASSERT_EQ(avvisi.size(), 1u);
        EXPECT_EQ(prova::testo(avvisi[0], "text"), "Nessuna mano è stata ancora giocata");
        const auto mani = p.eventi("deal");
        ASSERT_FALSE(mani.empty());
        EXPECT_NE(mani[0].find("\"replay\":false"), std::string::npos);
        EXPECT_EQ(abbinamenti, "|") << "the pairing panel announced a replay";
        EXPECT_FALSE(p.t.voce("menu_replay")->Checked);
    }
}
