#include <gtest/gtest.h>

#include "harness.h"

using namespace velastro;

TEST(Attese, RitardoDuraQuantoLaTabella) {
    struct Caso {
        double tempo;
        int bassa, media, alta;
    };
    const Caso tabella[] = {{0.5, 325, 162, 108},   {1, 650, 325, 216},      {2, 1300, 650, 433},
                            {3, 1950, 975, 650},    {4, 2600, 1300, 866},    {5, 3250, 1625, 1083},
                            {6, 3900, 1950, 1300},  {8, 5200, 2600, 1733},   {10, 6500, 3250, 2166},
                            {20, 13000, 6500, 4333}};
    prova::Partita p;
    for (const Caso& c : tabella) {
        const int attesi[] = {c.bassa, c.media, c.alta};
        for (int v = 1; v <= 3; ++v) {
            p.t.Fattore_Velocita = static_cast<float>(v * 10);
            const double prima = p.t.driver->adesso();
            p.t.ritardo(c.tempo);
            EXPECT_EQ(p.t.driver->adesso() - prima, attesi[v - 1]) << "tempo " << c.tempo << " velocita " << v;
            EXPECT_FALSE(p.t.Timer2.Enabled);
        }
    }
}

namespace {
// A music device whose tune has just ended when the game first looks.
class MusicaFinita final : public Audio {
public:
    bool apri_effetti(const std::filesystem::path&) override { return true; }
    void chiudi_effetti() override {}
    bool effetti_aperti() const override { return true; }
    void suona_segmento(int, int) override {}
    bool apri_musica(const std::filesystem::path&) override { return true; }
    void chiudi_musica() override {}
    void suona_musica(int da) override { ripartenze.push_back(da); }
    int posizione_musica() const override { return 60000; }
    int lunghezza_musica() const override { return 60000; }
    bool prendi_fine_musica() override { return std::exchange(fine_, false); }
    std::vector<int> ripartenze;

private:
    bool fine_ = true;
};
}  // namespace

TEST(Attese, UnaPausaAnnidataFaFinireQuellaEsterna) {
    prova::Partita p;
    MusicaFinita musica;
    p.t.audio = &musica;
    p.t.Musica = 1;
    p.t.Fattore_Velocita = 20;
    const double prima = p.t.driver->adesso();
    p.t.ritardo(1);  // 325 ms, but the end of the tune pauses 6 units (1950 ms) inside it
    const double durata = p.t.driver->adesso() - prima;
    EXPECT_GE(durata, 1950);
    EXPECT_LT(durata, 1950 + 325);
    EXPECT_EQ(musica.ripartenze, std::vector<int>{0});  // the tune starts again from the beginning
    EXPECT_FALSE(p.t.Stato_Musica);
}

TEST(Attese, UnaAttesaCheNessunoPuoFinireEUnErrore) {
    prova::Partita p("", "none");
    EXPECT_EQ(p.gioca(1), 3);
    EXPECT_NE(p.stallo.find("scelta del cartaro"), std::string::npos) << p.stallo;

    prova::Partita q;
    EXPECT_THROW(q.t.pompa(Attesa::Animazione), Stallo);  // no nudge timer runs
    q.t.Spostamento = -1;
    q.t.carta[5].Left = 100;
    q.t.Carta_Cliccata = 5;
    q.t.abilita(q.t.EOcarta, true);  // moving away from where the loop waits for it
    EXPECT_THROW(
        while (q.t.carta[5].Left < 200) q.t.pompa(Attesa::Animazione), Stallo);
}

TEST(Attese, UnClicFuoriAttesaNonFinisceLaProssima) {
    // A card clicked while nothing waits for one is only recorded; the next wait clears it first.
    prova::Partita p("card 5\ncard 6\n", "none");
    p.t.Fase = 2;
    p.t.Carta_Cliccata = 0;
    p.t.carta_MouseDown(7, 1);
    EXPECT_EQ(p.t.Carta_Cliccata, 7);
    p.t.Carta_Cliccata = 0;
    while (p.t.Carta_Cliccata == 0) p.t.pompa(Attesa::CartaChiamata);
    EXPECT_EQ(p.t.Carta_Cliccata, 5);
}

namespace {
// Silence that could end a tune at any pump: the driver then lets every timer tick one by one.
class SilenzioAttento final : public Audio {
public:
    bool apri_effetti(const std::filesystem::path&) override { return aperti_ = true; }
    void chiudi_effetti() override { aperti_ = false; }
    bool effetti_aperti() const override { return aperti_; }
    void suona_segmento(int, int) override {}
    bool apri_musica(const std::filesystem::path&) override { return true; }
    void chiudi_musica() override {}
    void suona_musica(int) override {}
    int posizione_musica() const override { return 0; }
    int lunghezza_musica() const override { return 0; }
    bool prendi_fine_musica() override { return false; }

private:
    bool aperti_ = false;
};

// Everything a driver shows or the game reads back: the clock, every control, the timers, the
// drawing, the menus.
std::string fotografia(Tavolo& t) {
    std::ostringstream s;
    s.precision(17);
    s << t.driver->adesso() << ' ' << t.fotogramma_ondrina << '\n';
    for (const Controllo* c : t.controlli())
        s << c->nome << ' ' << c->Left << ' ' << c->Top << ' ' << c->Width << ' ' << c->Height << ' ' << c->Visible
          << ' ' << c->Enabled << ' ' << c->z << '\n';
    for (const TextBox* b : {&t.HOL, &t.TxtOrologio, &t.txtTime, &t.txtAbb[1], &t.txtScore[2]})
        s << b->Text << '|' << b->BackColor << '\n';
    for (const Timer* x : t.timers()) s << x->nome << ' ' << x->Enabled << ' ' << x->scadenza << '\n';
    s << t.superficie.ops.size() << ' ' << t.superficie.versione << '\n';
    for (const auto& v : t.voci_menu) s << v->Checked << v->Enabled;
    return s.str();
}
}  // namespace

// The headless clock jumps over the ticks of the dancing figure and of the clock panel; the table
// must end up exactly as when every tick fires on its own (as it does while a tune could end).
TEST(Attese, UnOrologioCheSaltaLasciaIlTavoloComePassoPasso) {
    struct Caso {
        const char* persona;
        uint64_t seme;
        bool pannelli_differiti;
    };
    for (const Caso& c : {Caso{"auto", 3, false}, Caso{"random", 11, false}, Caso{"random", 12, true}}) {
        std::vector<std::string> foto[2];
        for (int passo_passo = 0; passo_passo < 2; ++passo_passo) {
            prova::Partita p("", c.persona, c.seme);
            SilenzioAttento attento;
            if (passo_passo) p.t.audio = &attento;
            p.t.pannelli_differiti = c.pannelli_differiti && !passo_passo;
            p.registro.osservatore = [&](const std::string&) {
                p.t.scrivi_pannelli();  // a jump may leave the panel's rows to be written when read
                foto[passo_passo].push_back(fotografia(p.t));
            };
            ASSERT_EQ(p.gioca(12), 0) << p.stallo;
        }
        ASSERT_EQ(foto[0].size(), foto[1].size()) << c.persona << ' ' << c.seme;
        for (size_t i = 0; i < foto[0].size(); ++i)
            ASSERT_EQ(foto[0][i], foto[1][i]) << c.persona << ' ' << c.seme << ", event " << i;
    }
}
