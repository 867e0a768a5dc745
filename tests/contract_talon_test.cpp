// The talon stage: the computer declarer's two passes over the talon, the person's exchange
// with its marks and its OK, and what the talon looks like on the way.
#include <sstream>

#include "contract_fixture.h"

namespace {

using namespace velastro;
using namespace velastro::prova;

std::string lista(const std::vector<int>& v) {
    std::ostringstream s;
    s << '[';
    for (size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i];
    s << ']';
    return s.str();
}

// --- The computer declarer ----------------------------------------------------------------------

struct CasoScambio {
    const char* nome;
    int dichiarante;
    int codice;                     // 3 Chiamo, 4 Solo
    std::vector<int> mano;          // the declarer's twelve cards
    std::array<int, 4> monte;       // the talon as dealt
    int chiamata, detentore;        // the card the declarer will call and who is dealt it (0 the talon)
    std::vector<int> prese, date;   // the exchange, ascending
    std::array<int, 4> monte_dopo;  // the talon after the stage, by position
    int resa;                       // the card given back to the holder, 0 none
};

void PrintTo(const CasoScambio& c, std::ostream* os) { *os << c.nome; }

class ScambioDelComputer : public TavoloDiProva, public ::testing::WithParamInterface<CasoScambio> {};

TEST_P(ScambioDelComputer, PrendeLeAlteELeFigureDelSemeChiamato) {
    const CasoScambio& c = GetParam();
    std::array<std::vector<int>, 4> fisse;
    fisse[static_cast<size_t>(c.dichiarante)] = c.mano;
    if (c.detentore != 0) fisse[static_cast<size_t>(c.detentore)] = {c.chiamata};
    ASSERT_NO_FATAL_FAILURE(distribuisci(fisse, c.monte));
    dichiara(c.dichiarante, c.codice);
    // A call left over from an earlier hand must not reach a "Solo".
    t.Carta_Chiamata = 22;
    t.Detentore_Chiamata = 3;
    contratto();

    if (c.codice == 3) EXPECT_EQ(t.Carta_Chiamata, c.chiamata);
    else EXPECT_EQ(t.Carta_Chiamata, 0);
    const auto scambi = registro.di("exchange");
    ASSERT_EQ(scambi.size(), 1u);
    EXPECT_EQ(scambi[0], "{\"ev\":\"exchange\",\"player\":" + std::to_string(c.dichiarante) +
                             ",\"taken\":" + lista(c.prese) + ",\"given\":" + lista(c.date) + "}");
    EXPECT_EQ(monte(), c.monte_dopo);
    for (int p : c.prese) EXPECT_TRUE(t.tiene(c.dichiarante, p, 12)) << "card " << p;
    const auto ritorni = registro.di("return");
    if (c.resa == 0) {
        EXPECT_TRUE(ritorni.empty());
    } else {
        ASSERT_EQ(ritorni.size(), 1u);
        EXPECT_EQ(ritorni[0], "{\"ev\":\"return\",\"from\":" + std::to_string(c.dichiarante) + ",\"to\":" +
                                  std::to_string(c.detentore) + ",\"card\":" + std::to_string(c.resa) + "}");
        EXPECT_TRUE(t.tiene(c.detentore, c.resa, 12));
    }
    EXPECT_EQ(t.HOL.Text, c.resa ? t.Nome_Giocatore[c.dichiarante] + t.Messaggio[6] + t.Nome_Giocatore[c.detentore]
                                 : std::string());
    verifica_dopo_il_contratto();
    verifica_monte_al_centro();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ScambioDelComputer,
    ::testing::Values(
        // Asso di Coppe and Tre di Spade in the first pass, the Re of the called Bastoni in the
        // second; the 5 di Denari stays. The Coppe without top cards go first.
        CasoScambio{"TopCardsThenCalledSuitCourt", 2, 3, {1, 2, 3, 21, 4, 6, 7, 14, 15, 16, 17, 34},
                    {11, 5, 33, 30}, 22, 3, {11, 30, 33}, {14, 15, 16}, {14, 5, 15, 16}, 17},
        // The same talon in a Solo: no called suit, no second pass.
        CasoScambio{"SoloTakesOnlyTopCards", 2, 4, {1, 2, 3, 21, 4, 6, 7, 14, 15, 16, 17, 34},
                    {11, 5, 33, 30}, 0, 0, {11, 33}, {14, 15}, {14, 5, 15, 30}, 0},
        // The called card lies in the talon: it is taken like a top card; nothing is given back.
        CasoScambio{"CalledCardInTalon", 3, 3, {1, 2, 3, 21, 4, 6, 7, 14, 15, 16, 17, 34}, {22, 5, 8, 9}, 22, 0,
                    {22}, {14}, {14, 5, 8, 9}, 0},
        // Four top cards: all taken; the Spade court cards put back stay, so no second pass ran.
        CasoScambio{"FourTopCardsNoSecondPass", 3, 3, {1, 2, 3, 21, 22, 23, 24, 25, 31, 38, 39, 40},
                    {11, 12, 13, 33}, 32, 2, {11, 12, 13, 33}, {24, 38, 39, 40}, {38, 39, 40, 24}, 25},
        // The Fante di Spade put back in the first pass is taken again in the second, for the
        // Cavallo; the Re di Spade is taken too, for the Due di Denari.
        CasoScambio{"SecondPassRetakesCardPutBack", 2, 3, {1, 2, 3, 11, 12, 13, 21, 22, 23, 31, 38, 39},
                    {33, 5, 6, 40}, 32, 3, {33, 40}, {2, 39}, {39, 5, 6, 2}, 3},
        // Nothing worth taking: the talon goes back as it came.
        CasoScambio{"NothingToTake", 3, 4, {4, 6, 7, 14, 15, 16, 17, 24, 25, 26, 27, 34}, {5, 8, 9, 10}, 0, 0, {},
                    {}, {5, 8, 9, 10}, 0}),
    [](const ::testing::TestParamInfo<CasoScambio>& i) { return std::string(i.param.nome); });

// --- The person declarer ------------------------------------------------------------------------

class ScambioDellaPersona : public TavoloDiProva {
protected:
    // The person declares Solo holding the twelve lowest cards; the talon is 11, 21, 31, 40.
    void prepara_solo() {
        ASSERT_NO_FATAL_FAILURE(distribuisci({}, {11, 21, 31, 40}));
        dichiara(1, 4);
        h = slot_umano();
    }
    std::vector<int> slot_umano() const {
        return std::vector<int>(t.Carte_In_Mano[1].begin() + 1, t.Carte_In_Mano[1].begin() + 13);
    }
    std::vector<int> h;  // the person's cards in slot order
};

TEST_F(ScambioDellaPersona, OkSenzaSegniNonScambiaNulla) {
    prepara_solo();
    usa_persona({ok()});
    contratto();
    EXPECT_EQ(monte(), (std::array<int, 4>{11, 21, 31, 40}));
    EXPECT_EQ(slot_umano(), h);
    EXPECT_EQ(registro.di("exchange")[0], "{\"ev\":\"exchange\",\"player\":1,\"taken\":[],\"given\":[]}");
    verifica_dopo_il_contratto();
    verifica_monte_al_centro();
}

TEST_F(ScambioDellaPersona, NumeriDiversiRifiutatiPoiSiScambiaQuelloRimastoSegnato) {
    prepara_solo();
    // Two talon cards and one hand card: refused. Unmarking one talon card makes it even.
    usa_persona({clic(11), clic(21), clic(h[0]), ok(), clic(11), ok()});
    contratto();
    EXPECT_EQ(registro.di("beep").size(), 1u);
    bool avvisato = false;
    for (const auto& r : registro.di("message"))
        avvisato |= r == "{\"ev\":\"message\",\"text\":\" Il numero di carte da scambiare deve essere uguale\"}";
    EXPECT_TRUE(avvisato);
    EXPECT_EQ(monte(), (std::array<int, 4>{11, h[0], 31, 40}));
    EXPECT_TRUE(t.tiene(1, 21, 12));
    EXPECT_FALSE(t.tiene(1, 11, 12));
    verifica_dopo_il_contratto();
}

TEST_F(ScambioDellaPersona, LeCoppieSeguonoLePosizioniNonIClic) {
    prepara_solo();
    // Slots 2 and 9, talon positions 38 and 40, marked in mixed order.
    usa_persona({clic(h[8]), clic(40), clic(h[1]), clic(21), ok()});
    contratto();
    EXPECT_EQ(monte(), (std::array<int, 4>{11, h[1], 31, h[8]}));
    EXPECT_TRUE(t.tiene(1, 21, 12));
    EXPECT_TRUE(t.tiene(1, 40, 12));
    verifica_dopo_il_contratto();
    verifica_monte_al_centro();
}

TEST_F(ScambioDellaPersona, LaCartaChiamataPuoAndareNelMonte) {
    // The person holds the Asso di Bastoni and calls the Due, held by player 2; it puts the Due
    // into the talon for the talon's Asso di Coppe and gives player 2 its 4 di Denari.
    ASSERT_NO_FATAL_FAILURE(distribuisci({{{}, {21, 4}, {22}, {}}}, {11, 5, 6, 7}));
    dichiara(1, 3);
    usa_persona({chiama(22), clic(11), clic(22), ok(), clic(4)});
    contratto();
    EXPECT_EQ(monte(), (std::array<int, 4>{22, 5, 6, 7}));
    EXPECT_TRUE(t.tiene(1, 11, 12));
    EXPECT_TRUE(t.tiene(2, 4, 12));
    EXPECT_FALSE(t.tiene(2, 22, 12));
    verifica_dopo_il_contratto();
}

TEST_F(ScambioDellaPersona, LaCartaChiamataNelMonteSiPrendeComeLeAltre) {
    ASSERT_NO_FATAL_FAILURE(distribuisci({{{}, {21, 4}, {}, {}}}, {5, 6, 22, 7}));
    dichiara(1, 3);
    usa_persona({chiama(22), clic(22), clic(4), ok()});
    contratto();
    EXPECT_EQ(t.Detentore_Chiamata, 0);
    EXPECT_EQ(monte(), (std::array<int, 4>{5, 6, 4, 7}));
    EXPECT_TRUE(t.tiene(1, 22, 12));
    EXPECT_TRUE(registro.di("return").empty());
    verifica_dopo_il_contratto();
}

TEST_F(ScambioDellaPersona, OkFuoriDalloScambioNonFaNulla) {
    prepara_solo();
    t.carta[11].incorniciata = t.carta[h[0]].incorniciata = true;
    t.LblOK_Click();
    EXPECT_FALSE(t.OK_Scelto);
    EXPECT_EQ(monte(), (std::array<int, 4>{11, 21, 31, 40}));
    EXPECT_EQ(slot_umano(), h);
}

// --- The talon on the table -----------------------------------------------------------------------

class MonteInMostra : public TavoloDiProva, public ::testing::WithParamInterface<int> {};

// At the end of the hand the winner of the last trick takes the talon, which is only shown.
TEST_P(MonteInMostra, AFineManoIlMonteSiMostraAlVincitore) {
    const int T = GetParam();
    ASSERT_NO_FATAL_FAILURE(distribuisci({}, {11, 21, 31, 40}));
    dichiara(2, 4);
    t.Carte_Giocate = 36;
    t.Turno = T;
    const std::string testo = t.HOL.Text;
    t.Prendo_Monte();
    const float W = t.Larghezza_Carta, H = t.Altezza_Carta;
    EXPECT_EQ(t.HOL.Text, testo);
    EXPECT_TRUE(registro.di("exchange").empty());
    EXPECT_EQ(monte(), (std::array<int, 4>{11, 21, 31, 40}));
    EXPECT_FALSE(t.LblOK.Visible);
    if (T == 1) {
        // A row of four faces above the person's bubble.
        for (int k = 0; k < 4; ++k) {
            const Picture& p = t.carta[t.Mazzo[37 + k]];
            EXPECT_DOUBLE_EQ(p.Left, t.Centro_X - W + k * W / 1.5);
            EXPECT_DOUBLE_EQ(p.Top, t.dorsov.Top);
        }
        EXPECT_GE(t.dorsov.Top, t.TxtPlayer[1].Top - H - 20);
        return;
    }
    // Four landscape faces beside the winner; on the right they are mirrored and extend leftwards.
    const auto& ops = t.superficie.ops;
    ASSERT_GE(ops.size(), 4u);
    for (int g = 1; g <= 4; ++g) {
        const OpDisegno& op = ops[ops.size() - 4 + static_cast<size_t>(g - 1)];
        EXPECT_EQ(op.img, (Immagine{Immagine::CartaO, t.Mazzo[36 + g]}));
        EXPECT_DOUBLE_EQ(op.y1, t.Centro_Y + (g - 2) * W / 1.5);
        EXPECT_DOUBLE_EQ(op.y2, W);
        const double da = std::min(op.x1, op.x1 + op.x2), a = std::max(op.x1, op.x1 + op.x2);
        if (T == 2) {
            EXPECT_LT(op.x2, 0);
            EXPECT_DOUBLE_EQ(da, 2 * t.Centro_X - 2 * H - 30);
            EXPECT_DOUBLE_EQ(a, 2 * t.Centro_X - H - 30);
        } else {
            EXPECT_GT(op.x2, 0);
            EXPECT_DOUBLE_EQ(da, H + 30);
        }
    }
    EXPECT_FALSE(t.dorsov.Visible);
}

INSTANTIATE_TEST_SUITE_P(Vincitori, MonteInMostra, ::testing::Values(1, 2, 3));

class ColonnaDiDorsi : public TavoloDiProva {
protected:
    // The backs painted by the last redraw of a column: the y of each, in order.
    std::vector<double> dorsi_dopo_l_ultima_cancellazione() const {
        const auto& ops = t.superficie.ops;
        size_t k = ops.size();
        while (k > 0 && ops[k - 1].tipo != OpDisegno::Riempi) --k;
        std::vector<double> y;
        for (; k < ops.size(); ++k)
            if (ops[k].img.tipo == Immagine::DorsoO) y.push_back(ops[k].y1);
        return y;
    }
};

TEST_F(ColonnaDiDorsi, ContaIDorsiDelleCaselle) {
    ASSERT_NO_FATAL_FAILURE(distribuisci({}, {11, 21, 31, 40}));
    const float W = t.Larghezza_Carta;
    // Twelve cards and the empty slots 13..16 drawn as backs: the talon in the hand.
    t.Cancella_Dorsoo(2, 16);
    auto y = dorsi_dopo_l_ultima_cancellazione();
    ASSERT_EQ(y.size(), 16u);
    EXPECT_DOUBLE_EQ(y.back(), t.Centro_Y + 9 * W / 2);
    // An emptied slot leaves its place empty; the backs do not close up.
    t.Carte_In_Mano[3][5] = GIOCATA;
    t.Cancella_Dorsoo(3, 12);
    y = dorsi_dopo_l_ultima_cancellazione();
    ASSERT_EQ(y.size(), 11u);
    EXPECT_EQ(std::count(y.begin(), y.end(), t.Centro_Y + (5 - 7) * W / 2), 0);
    EXPECT_DOUBLE_EQ(y.back(), t.Centro_Y + 5 * W / 2);
}

}  // namespace
