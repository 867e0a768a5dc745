// A brisker pace: the speed "Rapida" kept in the second settings file, and hurrying (Space, and
// with its option a click on the bare table, ends the pause under way; Return or that click at
// the end of a hand means "Continua").
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>

#include "harness.h"
#include "settings/file_chiavi.h"
#include "settings/settings_file.h"

using namespace velastro;
using prova::Partita;

namespace {

std::string leggi(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Player 2 deals from this deck when it is replayed with dealer 1: the person receives the
// third twelve cards, every Asso, Due and Tre, and declares Solissimo; nobody else can bid.
std::vector<int> mazzo_del_solissimo() {
    std::vector<int> persona, altri, monte{10, 20, 30, 40};
    for (int c = 1; c <= NUM_CARTE; ++c) {
        if (ValCarta(c) <= 3) persona.push_back(c);
        else if (ValCarta(c) != 10) altri.push_back(c);
    }
    std::vector<int> m = altri;
    m.insert(m.end(), persona.begin(), persona.end());
    m.insert(m.end(), monte.begin(), monte.end());
    return m;
}

// Stands in for the headless driver and presses Space as soon as each paced wait begins.
class DriverFrettoloso final : public Driver {
public:
    DriverFrettoloso(Tavolo& t, Driver& d) : t_(t), d_(d) {}
    double adesso() const override { return d_.adesso(); }
    void pompa(Attesa a) override {
        if (premi && a == Attesa::Ritardo && !t_.Tick_Ritardo) {
            t_.Form_KeyDown(Tasto::Spazio);
            ++pressioni;
            return;
        }
        d_.pompa(a);
    }
    void fotogramma(double ms) override { d_.fotogramma(ms); }
    void messaggio(const std::string& testo, const std::string& titolo) override { d_.messaggio(testo, titolo); }
    void beep() override {}
    bool senza_schermo() const override { return true; }
    std::string ora_del_giorno() const override { return d_.ora_del_giorno(); }
    std::string data_di_oggi() const override { return d_.data_di_oggi(); }
    bool premi = true;
    int pressioni = 0;

private:
    Tavolo& t_;
    Driver& d_;
};

// Does `prima` at every wait for the person, then lets the automatic player act.
class PersonaConTasti final : public Persona {
public:
    explicit PersonaConTasti(std::function<bool(Tavolo&, Attesa)> prima) : prima_(std::move(prima)) {}
    bool agisci(Tavolo& t, Attesa a) override {
        if (prima_(t, a)) return true;
        return auto_->agisci(t, a);
    }

private:
    std::function<bool(Tavolo&, Attesa)> prima_;
    std::unique_ptr<Persona> auto_ = persona_automatica();
};

// The replayed Solissimo deal, `mani` hands, with `persona` in the person's chair.
struct ManoDelSolissimo : Partita {
    explicit ManoDelSolissimo(std::unique_ptr<Persona> p = nullptr) : Partita("menu menu_replay\ndeclare 5\n") {
        scrivi_impostazioni(prova::file_con_mazzo(mazzo_del_solissimo(), 1));
        if (p) {
            persona = persona_da_copione(*leggi_copione("menu menu_replay\ndeclare 5\n", nullptr), std::move(p));
            driver = std::make_unique<DriverHeadless>(t, persona.get());
            t.driver = driver.get();
        }
    }
};

TEST(Rapida, ConfigFileIsTheSameAsForAltaAndTheSecondFileSaysRapida) {
    Partita alta("menu velocità_gioco 3\nmenu menu_quit\n", "none");
    Partita rapida("menu velocità_gioco 4\nmenu menu_quit\n", "none");
    ASSERT_EQ(alta.gioca(0), 0);
    ASSERT_EQ(rapida.gioca(0), 0);
    EXPECT_EQ(leggi(rapida.t.file_impostazioni), leggi(alta.t.file_impostazioni));
    EXPECT_EQ(leggi(alta.t.file_impostazioni).substr(0, 5), " 3 \r\n");
    // The game's own options never create the second file.
    EXPECT_FALSE(std::filesystem::exists(alta.t.file_opzioni()));
    EXPECT_EQ(rapida.t.file_opzioni(), rapida.cartella.percorso / "velastro.ini");
    EXPECT_EQ(FileChiavi::leggi(rapida.t.file_opzioni()).si_no("velocita_rapida"), true);
    EXPECT_EQ(rapida.t.Fattore_Velocita, 60.0f);
    EXPECT_TRUE(rapida.t.voce("velocità_gioco", 4)->Checked);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(rapida.t.voce("velocità_gioco", i)->Checked) << i;
}

TEST(Rapida, PacedWaitsLastHalfAsLongAsAtAlta) {
    // Int(tempo x 6500 / 60): every wait the game uses, at Alta and at Rapida.
    const std::vector<std::tuple<double, int, int>> casi = {
        {0.1, 21, 10}, {0.5, 108, 54}, {1, 216, 108}, {2, 433, 216}, {3, 650, 325},
        {6, 1300, 650}, {8, 1733, 866}, {10, 2166, 1083}, {20, 4333, 2166}};
    prova::TavolaPronta p;
    for (const bool rapida : {false, true}) {
        p.t.Velocita = 3;
        p.t.velocita_rapida = rapida;
        p.t.opzioni_ai_menu();
        for (const auto& [tempo, alta_ms, rapida_ms] : casi) {
            const double inizio = p.driver->adesso();
            p.t.ritardo(tempo);
            EXPECT_EQ(p.driver->adesso() - inizio, rapida ? rapida_ms : alta_ms) << tempo << (rapida ? " rapida" : " alta");
        }
    }
}

struct CasoAvvio {
    const char* nome;
    int velocita;          // line 1 of config.qvz
    const char* seconda;   // content of velastro.ini, nullptr for no file
    int spuntata;          // the speed item checked
    float fattore;
};

class AvvioRapida : public testing::TestWithParam<CasoAvvio> {};

TEST_P(AvvioRapida, RapidaIsInUseOnlyWhileConfigSaysAlta) {
    const CasoAvvio& c = GetParam();
    Partita p("", "none");
    p.scrivi_impostazioni(prova::file_con_mazzo(mazzo_del_solissimo(), 1, c.velocita));
    if (c.seconda) std::ofstream(p.t.file_opzioni(), std::ios::binary) << c.seconda;
    p.t.Form_Load();
    EXPECT_EQ(p.t.Fattore_Velocita, c.fattore);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.t.voce("velocità_gioco", i)->Checked, i == c.spuntata) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, AvvioRapida,
    testing::Values(CasoAvvio{"NoSecondFile", 3, nullptr, 3, 30}, CasoAvvio{"RapidaWithAlta", 3, "velocita_rapida=si\n", 4, 60},
                    CasoAvvio{"RapidaButConfigSaysMedia", 2, "velocita_rapida=si\n", 2, 20},
                    CasoAvvio{"RapidaOff", 3, "velocita_rapida=no\n", 3, 30},
                    CasoAvvio{"DamagedValue", 3, "velocita_rapida=forse\n", 3, 30},
                    CasoAvvio{"DamagedLines", 3, "\xFF\xFE\nvelocita_rapida\nvelocita_rapida=si\n", 4, 60}),
    [](const testing::TestParamInfo<CasoAvvio>& i) { return std::string(i.param.nome); });

TEST(Rapida, LeavingItForADefinedSpeedKeepsTheOtherKeysOfTheSecondFile) {
    Partita p("menu velocità_gioco 2\nmenu menu_quit\n", "none");
    p.scrivi_impostazioni(prova::file_con_mazzo(mazzo_del_solissimo(), 1, 3));
    std::ofstream(p.t.file_opzioni(), std::ios::binary) << "# mie\navversari=Esperti\nvelocita_rapida=si\n";
    ASSERT_EQ(p.gioca(0), 0);
    EXPECT_EQ(leggi(p.t.file_opzioni()), "# mie\navversari=Esperti\nvelocita_rapida=no\naffretta_col_clic=no\n");
    EXPECT_EQ(leggi(p.t.file_impostazioni).substr(0, 5), " 2 \r\n");
    EXPECT_EQ(p.t.Fattore_Velocita, 20.0f);
}

TEST(Affretta, SpaceEndsThePausedWaitUnderWayAndNoLaterOne) {
    prova::TavolaPronta p;
    p.t.Velocita = 3;
    p.t.opzioni_ai_menu();
    DriverFrettoloso fretta(p.t, *p.driver);
    p.t.driver = &fretta;
    double inizio = fretta.adesso();
    p.t.ritardo(20);
    EXPECT_EQ(fretta.adesso() - inizio, 0);
    EXPECT_EQ(fretta.pressioni, 1);
    EXPECT_FALSE(p.t.Timer2.Enabled);
    // Space with no pause under way changes nothing: the next pause is whole.
    fretta.premi = false;
    p.t.Form_KeyDown(Tasto::Spazio);
    inizio = fretta.adesso();
    p.t.ritardo(1);
    EXPECT_EQ(fretta.adesso() - inizio, 216);
}

TEST(Affretta, AHandHurriedAtEveryPauseKeepsEveryStepInOrder) {
    ManoDelSolissimo calma, fretta;
    DriverFrettoloso frettoloso(fretta.t, *fretta.driver);
    fretta.t.driver = &frettoloso;
    ASSERT_EQ(calma.gioca(1), 0) << calma.stallo;
    ASSERT_EQ(fretta.gioca(1), 0) << fretta.stallo;
    EXPECT_EQ(fretta.registro.righe, calma.registro.righe);
    ASSERT_EQ(calma.eventi("result").size(), 1u);
    EXPECT_GT(frettoloso.pressioni, 50);
    // Only the slides are left of the hand's time.
    std::printf("[ pace ] the Solissimo hand at Alta: %.1f s of game time, hurried at every pause: %.1f s (%d pauses)\n",
                calma.driver->adesso() / 1000, fretta.driver->adesso() / 1000, frettoloso.pressioni);
    EXPECT_LT(fretta.driver->adesso(), calma.driver->adesso() / 2);
}

TEST(Affretta, KeysAtTheOtherWaitsChangeNothing) {
    // Return and Space pressed before every action of the person: the same game as without.
    ManoDelSolissimo semplice;
    ManoDelSolissimo con_tasti(std::make_unique<PersonaConTasti>([](Tavolo& t, Attesa) {
        t.Form_KeyDown(Tasto::Spazio);
        t.Form_KeyDown(Tasto::Invio);  // at the end of a hand the same "Continua" the player chooses
        return false;
    }));
    ASSERT_EQ(semplice.gioca(2), 0) << semplice.stallo;
    ASSERT_EQ(con_tasti.gioca(2), 0) << con_tasti.stallo;
    EXPECT_EQ(con_tasti.registro.righe, semplice.registro.righe);
}

// How many times the end-of-hand wait asks the person, when each time the person does `azione`
// first and only the second time chooses "Continua" from the menu.
struct FineMano {
    int richieste = 0;
    int mani_dopo = 0;
};
FineMano fine_mano(const std::function<void(Tavolo&)>& azione, bool clic_affretta) {
    FineMano esito;
    auto persona = std::make_unique<PersonaConTasti>([&](Tavolo& t, Attesa a) {
        if (a != Attesa::SceltaFineMano) return false;
        if (++esito.richieste == 1) azione(t);
        else t.scegli_menu("continue");
        return true;
    });
    ManoDelSolissimo p(std::move(persona));
    if (clic_affretta) std::ofstream(p.t.file_opzioni()) << "affretta_col_clic=si\n";
    EXPECT_EQ(p.gioca(2), 0) << p.stallo;
    const auto deal = p.eventi("deal");
    EXPECT_EQ(deal.size(), 2u);
    if (deal.size() == 2) esito.mani_dopo = static_cast<int>(prova::intero(deal[1], "hand"));
    return esito;
}

TEST(Affretta, AtTheEndOfAHandReturnAndWithItsOptionAClickMeanContinua) {
    const auto invio = [](Tavolo& t) { t.Form_KeyDown(Tasto::Invio); };
    const auto clic = [](Tavolo& t) { t.tavolo_Click(); };
    // Return: "Continua" at once, the next hand is hand 2.
    FineMano e = fine_mano(invio, false);
    EXPECT_EQ(e.richieste, 1);
    EXPECT_EQ(e.mani_dopo, 2);
    // A click on the table: only with its option, else the wait goes on.
    e = fine_mano(clic, false);
    EXPECT_EQ(e.richieste, 2);
    EXPECT_EQ(e.mani_dopo, 2);
    e = fine_mano(clic, true);
    EXPECT_EQ(e.richieste, 1);
    EXPECT_EQ(e.mani_dopo, 2);
    // Space is no "Continua".
    e = fine_mano([](Tavolo& t) { t.Form_KeyDown(Tasto::Spazio); }, false);
    EXPECT_EQ(e.richieste, 2);
}

TEST(Affretta, ReturnDoesNothingWhenContinuaIsDisabled) {
    // A won match offers only "Nuova partita" or the replay: Return leaves the choice open.
    prova::TavolaPronta p;
    p.t.voce("continue")->Enabled = false;
    p.t.attesa_corrente = Attesa::SceltaFineMano;
    p.t.Form_KeyDown(Tasto::Invio);
    EXPECT_FALSE(p.t.Continua_Scelto);
    p.t.voce("continue")->Enabled = true;
    p.t.Form_KeyDown(Tasto::Invio);
    EXPECT_TRUE(p.t.Continua_Scelto);
}

TEST(Affretta, KeyActionsInAScript) {
    std::string errore;
    const auto azioni = leggi_copione("key space\nkey return\n", &errore);
    ASSERT_TRUE(azioni) << errore;
    ASSERT_EQ(azioni->size(), 2u);
    EXPECT_EQ((*azioni)[0].tipo, Azione::Tasto_);
    EXPECT_EQ((*azioni)[1].a, 1);
    for (const char* sbagliata : {"key\n", "key tab\n", "key space return\n"})
        EXPECT_FALSE(leggi_copione(sbagliata, &errore)) << sbagliata;
}

TEST(Affretta, HeadlessRunsKeepTheSecondFileInTheirScratchFolderOrBesideSettings) {
    prova::CartellaTemporanea dir;
    const auto casa = dir.percorso / "casa", lavoro = dir.percorso / "lavoro", accanto = dir.percorso / "accanto";
    for (const auto& c : {casa, lavoro, accanto}) std::filesystem::create_directories(c);
    std::ofstream(dir.percorso / "copione.txt") << "menu velocità_gioco 4\nmenu affretta_col_clic\n";
    const auto esegui = [&](const std::string& altro) {
        const std::string comando = "cd " + lavoro.string() + " && HOME=" + casa.string() +
                                    " XDG_CONFIG_HOME= XDG_DATA_HOME= " + VELASTRO_BINARY +
                                    " --headless --hands 1 --script " + (dir.percorso / "copione.txt").string() + altro +
                                    " >/dev/null 2>&1";
        const int r = std::system(comando.c_str());
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    };
    ASSERT_EQ(esegui(""), 0);
    // Nothing of the person's: no settings, no data folder, nothing in the working folder.
    EXPECT_TRUE(std::filesystem::is_empty(casa));
    EXPECT_TRUE(std::filesystem::is_empty(lavoro));
    ASSERT_EQ(esegui(" --settings " + (accanto / "mio.qvz").string()), 0);
    EXPECT_EQ(leggi(accanto / "velastro.ini"), "velocita_rapida=si\naffretta_col_clic=si\n");
    EXPECT_EQ(leggi(accanto / "mio.qvz").substr(0, 5), " 3 \r\n");
    EXPECT_TRUE(std::filesystem::is_empty(casa));
}

}  // namespace
