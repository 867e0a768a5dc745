// Calling a card: the computer's choice, the calling table, the holder handing the card over and
// the return of a card at the end of the talon stage.
#include "contract_fixture.h"

namespace {

using namespace velastro;
using namespace velastro::prova;

constexpr int NEL_MONTE = 0;

// --- The computer's choice --------------------------------------------------------------------

struct CasoScelta {
    int dichiarante;
    std::vector<int> alte;  // the declarer's Assi, Due and Tre; its other cards are low
    int attesa;
    const char* perche;
};

void PrintTo(const CasoScelta& c, std::ostream* os) { *os << "declarer " << c.dichiarante << ": " << c.perche; }

class SceltaDelComputer : public TavoloDiProva, public ::testing::WithParamInterface<CasoScelta> {};

TEST_P(SceltaDelComputer, ChiamaLaPrimaAltaCheGliMancaMaiUnaSua) {
    const CasoScelta& c = GetParam();
    std::array<std::vector<int>, 4> fisse;
    fisse[static_cast<size_t>(c.dichiarante)] = c.alte;
    ASSERT_NO_FATAL_FAILURE(distribuisci(fisse, {5, 6, 7, 8}, c.dichiarante));
    dichiara(c.dichiarante, 3);
    // The person hands the card over if it holds it, and passes the exchange.
    usa_persona({}, persona_automatica());
    contratto();
    EXPECT_EQ(t.Carta_Chiamata, c.attesa);
    const auto chiamate = registro.di("call");
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_NE(chiamate[0].find("\"card\":" + std::to_string(c.attesa) + ","), std::string::npos) << chiamate[0];
    verifica_dopo_il_contratto();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, SceltaDelComputer,
    ::testing::Values(
        CasoScelta{2, {3, 2, 11}, 1, "Tre e Due di Denari, Asso di Coppe: Denari comes first"},
        CasoScelta{3, {3}, 1, "only the Tre di Denari"},
        CasoScelta{2, {31}, 32, "only the Asso di Spade"},
        CasoScelta{3, {13, 12}, 11, "Tre and Due di Coppe, no Denari"},
        CasoScelta{2, {1, 2, 3, 11, 12, 13, 21}, 22, "complete suits are passed over"},
        CasoScelta{2, {}, 3, "no top card at all: the Tre di Denari"},
        CasoScelta{3, {11, 12, 13}, 3, "Coppe complete, Denari empty: the Tre di Denari"},
        CasoScelta{2, {1, 2, 3}, 11, "holds the Tre di Denari: the first top card it lacks"},
        CasoScelta{3, {1, 2, 3, 11, 12, 13, 21, 22, 23}, 31, "holds the Tre di Denari, only Spade left"},
        CasoScelta{2, {1, 2, 3, 31, 32, 33}, 11, "holds the Tre di Denari and all of Spade"},
        // The automatic person in the person's chair calls by the same rule.
        CasoScelta{1, {}, 3, "the automatic person without a top card: the Tre di Denari"},
        CasoScelta{1, {11, 12, 13}, 3, "the automatic person, Coppe complete: the Tre di Denari"},
        CasoScelta{1, {31}, 32, "the automatic person with the Asso di Spade"}));

// --- The calling table ------------------------------------------------------------------------

class TabellaDiChiamata : public TavoloDiProva {};

TEST_F(TabellaDiChiamata, UnClicNominaLaCartaDellaCella) {
    struct {
        double x, y;
        int carta;
    } const casi[] = {
        {10, 40, 0},     // the emblem column
        {15.9, 5, 0},    // just left of the first value column
        {20, 40, 21},    // Asso di Bastoni
        {60, 5, 3},      // Tre di Denari
        {34.3, 71.9, 32},  // Due di Spade
        {70.9, 5, 3},    // still the third column
        {71.1, 5, 0},    // beyond the third column
        {20, 72.5, 0},   // below the fourth row
        {20, -1, 0},     // above the first row
    };
    t.Tabella.Visible = true;
    for (const auto& c : casi) {
        t.Carta_Chiamata = 0;
        t.Tabella_MouseDown(1, c.x, c.y);
        EXPECT_EQ(t.Carta_Chiamata, c.carta) << "x " << c.x << " y " << c.y;
    }
    // A hidden table cannot be pressed.
    t.Tabella.Visible = false;
    t.Tabella_MouseDown(1, 20, 40);
    EXPECT_EQ(t.Carta_Chiamata, 0);
}

// --- Who holds the called card ----------------------------------------------------------------

struct CasoDetentore {
    int dichiarante;
    int dove;  // 0 the talon, else the player who is dealt the called card
};

void PrintTo(const CasoDetentore& c, std::ostream* os) {
    *os << "declarer " << c.dichiarante << ", called card " << (c.dove ? "with player " : "in the talon")
        << (c.dove ? std::to_string(c.dove) : "");
}

class DetentoreComputer : public TavoloDiProva, public ::testing::WithParamInterface<CasoDetentore> {};

// The computer declarer holds the Asso di Bastoni and nothing else high, so it calls the Due.
TEST_P(DetentoreComputer, LaCartaChiamataPassaAlDichiaranteEUnaTornaIndietro) {
    const auto [D, dove] = GetParam();
    const int C = 22;
    std::array<std::vector<int>, 4> fisse;
    fisse[static_cast<size_t>(D)] = {21};
    std::array<int, 4> talon = {5, 6, 7, 8};
    if (dove == NEL_MONTE) talon[1] = C;
    else fisse[static_cast<size_t>(dove)] = {C};
    ASSERT_NO_FATAL_FAILURE(distribuisci(fisse, talon, D));
    dichiara(D, 3);
    const std::vector<int> mano_detentore = dove == NEL_MONTE ? std::vector<int>{} : mano(dove);
    const int altra = t.Carte_In_Mano[1][1] == C ? t.Carte_In_Mano[1][2] : t.Carte_In_Mano[1][1];
    // The person first clicks a card of its own that was not called: only a click sound.
    if (dove == 1) usa_persona({clic(altra), clic(C)});

    t.Dec_CHIAMO();
    EXPECT_EQ(t.Carta_Chiamata, C);
    EXPECT_EQ(t.Detentore_Chiamata, dove);
    EXPECT_TRUE(t.Mappa_Semi.ha(D, Seme(C), ValCarta(C)));
    EXPECT_EQ(t.Fase, 0);
    const std::string& messaggio = t.HOL.Text;
    if (dove == NEL_MONTE) {
        EXPECT_EQ(messaggio, " Nessuno ha la carta chiamata. E' nel Monte");
        EXPECT_EQ(t.Carte_In_Mano[D][13], 0);  // the declarer keeps twelve cards
    } else {
        EXPECT_TRUE(t.tiene(D, C, 13));
        // Until the return the holder's slot keeps the card's code.
        EXPECT_EQ(mano(dove), mano_detentore);
        if (dove == 1)
            EXPECT_EQ(messaggio, t.Nome_Giocatore[D] + " chiama  2 di Bastoni clicca sulla carta chiamata che è tra le tue carte");
        else
            EXPECT_EQ(messaggio, t.Nome_Giocatore[dove] + " ha la carta chiamata e la cede a " + t.Nome_Giocatore[D]);
        EXPECT_EQ(t.carta[C].Left, PARCHEGGIO);
    }

    t.ritardo(5);
    t.Prendo_Monte();
    verifica_dopo_il_contratto();
    verifica_monte_al_centro();
    const auto ritorni = registro.di("return");
    if (dove == NEL_MONTE) {
        EXPECT_TRUE(ritorni.empty());
        return;
    }
    ASSERT_EQ(ritorni.size(), 1u);
    // The holder has the returned card where the called card was.
    std::vector<int> attesa = mano_detentore;
    const size_t dopo = ritorni[0].find("\"card\":");
    ASSERT_NE(dopo, std::string::npos);
    const int data = std::stoi(ritorni[0].substr(dopo + 7));
    EXPECT_FALSE(t.tiene(D, data, 12));
    std::replace(attesa.begin(), attesa.end(), C, data);
    std::sort(attesa.begin(), attesa.end());
    EXPECT_EQ(mano(dove), attesa);
    EXPECT_EQ(ritorni[0], "{\"ev\":\"return\",\"from\":" + std::to_string(D) + ",\"to\":" + std::to_string(dove) +
                              ",\"card\":" + std::to_string(data) + "}");
    if (dove == 1) {
        // The returned card lies in the person's row.
        EXPECT_DOUBLE_EQ(t.carta[data].Top, 2 * t.Centro_Y - t.Altezza_Carta - 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, DetentoreComputer,
                         ::testing::Values(CasoDetentore{2, NEL_MONTE}, CasoDetentore{2, 3}, CasoDetentore{2, 1},
                                           CasoDetentore{3, NEL_MONTE}, CasoDetentore{3, 2},
                                           CasoDetentore{3, 1}));

struct CasoUmano {
    int dove;           // 0 the talon, 2 or 3 the player dealt the Due di Bastoni
    bool rende_chiamata;  // the person gives back the called card itself
};

void PrintTo(const CasoUmano& c, std::ostream* os) {
    *os << "called card " << (c.dove ? "with player " + std::to_string(c.dove) : std::string("in the talon"))
        << (c.rende_chiamata ? ", given back itself" : "");
}

class DetentoreDellaPersona : public TavoloDiProva, public ::testing::WithParamInterface<CasoUmano> {};

// The person holds the Asso di Bastoni, calls it by mistake, then calls the Due.
TEST_P(DetentoreDellaPersona, LaPersonaChiamaERestituisce) {
    const auto [dove, rende_chiamata] = GetParam();
    const int C = 22;
    std::array<std::vector<int>, 4> fisse;
    fisse[1] = {21, 4};
    std::array<int, 4> talon = {5, 6, 7, 8};
    if (dove == NEL_MONTE) talon[2] = C;
    else fisse[static_cast<size_t>(dove)] = {C};
    ASSERT_NO_FATAL_FAILURE(distribuisci(fisse, talon));
    dichiara(1, 3);
    const std::vector<int> mano_detentore = dove == NEL_MONTE ? std::vector<int>{} : mano(dove);
    const std::vector<int> mano_umano = mano(1);
    const int resa = rende_chiamata ? C : 4;
    // The return: a click on a talon card is not one of the person's own and is ignored.
    usa_persona({chiama(21), chiama(C), ok(), clic(5), clic(resa)});

    t.Dec_CHIAMO();
    EXPECT_EQ(registro.di("beep").size(), 1u);
    EXPECT_EQ(t.Carta_Chiamata, C);
    EXPECT_EQ(t.Detentore_Chiamata, dove);
    EXPECT_TRUE(t.Mappa_Semi.ha(1, Seme(C), ValCarta(C)));
    EXPECT_FALSE(t.Tabella.Visible);
    if (dove != NEL_MONTE) {
        // The holder's slot stays empty; the card is the person's thirteenth, in the row.
        const std::vector<int> detentore = mano(dove);
        EXPECT_EQ(std::count(detentore.begin(), detentore.end(), GIOCATA), 1);
        EXPECT_TRUE(t.tiene(1, C, 13));
        EXPECT_DOUBLE_EQ(t.carta[C].Top, 2 * t.Centro_Y - t.Altezza_Carta - 20);
    } else {
        EXPECT_EQ(t.HOL.Text, " Nessuno ha la carta chiamata. E' nel Monte");
    }

    t.ritardo(5);
    t.Prendo_Monte();
    verifica_dopo_il_contratto();
    verifica_monte_al_centro();
    if (dove == NEL_MONTE) {
        EXPECT_TRUE(registro.di("return").empty());
        EXPECT_EQ(mano(1), mano_umano);
        return;
    }
    ASSERT_EQ(registro.di("return").size(), 1u);
    EXPECT_EQ(registro.di("return")[0], "{\"ev\":\"return\",\"from\":1,\"to\":" + std::to_string(dove) +
                                            ",\"card\":" + std::to_string(resa) + "}");
    std::vector<int> attesa_detentore = mano_detentore, attesa_umano = mano_umano;
    std::replace(attesa_detentore.begin(), attesa_detentore.end(), C, resa);
    std::replace(attesa_umano.begin(), attesa_umano.end(), resa, C);
    std::sort(attesa_detentore.begin(), attesa_detentore.end());
    std::sort(attesa_umano.begin(), attesa_umano.end());
    EXPECT_EQ(mano(dove), attesa_detentore);
    EXPECT_EQ(mano(1), attesa_umano);
    EXPECT_EQ(t.carta[resa].Left, PARCHEGGIO);
}

INSTANTIATE_TEST_SUITE_P(Casi, DetentoreDellaPersona,
                         ::testing::Values(CasoUmano{NEL_MONTE, false}, CasoUmano{2, false}, CasoUmano{3, false},
                                           CasoUmano{2, true}, CasoUmano{3, true}));

// --- Nothing to call --------------------------------------------------------------------------

class NessunaCartaDaChiamare : public TavoloDiProva, public ::testing::WithParamInterface<int> {};

// A declarer with every Asso, Due and Tre has nothing to call: the contract goes on without a
// called card instead of waiting for a call that cannot be made.
TEST_P(NessunaCartaDaChiamare, IlContrattoProsegueSenzaChiamata) {
    const int D = GetParam();
    std::array<std::vector<int>, 4> fisse;
    fisse[static_cast<size_t>(D)] = {1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 32, 33};
    ASSERT_NO_FATAL_FAILURE(distribuisci(fisse, {5, 6, 7, 8}));
    dichiara(D, 3);
    if (D == 1) usa_persona({ok()});
    contratto();
    EXPECT_EQ(t.Carta_Chiamata, 0);
    EXPECT_EQ(t.Detentore_Chiamata, 0);
    EXPECT_TRUE(registro.di("return").empty());
    verifica_dopo_il_contratto();
}

INSTANTIATE_TEST_SUITE_P(Casi, NessunaCartaDaChiamare, ::testing::Values(1, 2));

}  // namespace
