// The person's decisions given as actions of the rules: taken only while the game waits for
// them, refused as the matching click would be, and applied as given.
#include <memory>
#include <vector>

#include "contract_fixture.h"
#include "harness.h"

namespace {

using namespace velastro;
using namespace velastro::prova;
using R = regole::Azione;

// Answers each of the person's waits with the next action, and keeps what the table said.
class PersonaDiAzioni final : public Persona {
public:
    explicit PersonaDiAzioni(std::vector<R> azioni) : azioni_(std::move(azioni)) {}
    bool agisci(Tavolo& t, Attesa) override {
        if (prossima_ >= azioni_.size()) return false;
        esiti.push_back(t.decidi(azioni_[prossima_++]));
        return true;
    }
    std::vector<bool> esiti;

private:
    std::vector<R> azioni_;
    size_t prossima_ = 0;
};

class Intenti : public TavoloDiProva {
protected:
    PersonaDiAzioni& usa_azioni(std::vector<R> azioni) {
        persona_azioni = std::make_unique<PersonaDiAzioni>(std::move(azioni));
        usa_persona(persona_azioni.get());
        return *persona_azioni;
    }
    std::unique_ptr<PersonaDiAzioni> persona_azioni;
};

TEST_F(Intenti, CallExchangeAndReturnAsActions) {
    // The person holds the Asso di Bastoni and the 4 di Denari; the Due di Bastoni is player 2's.
    ASSERT_NO_FATAL_FAILURE(distribuisci({{{}, {21, 4}, {22}, {}}}, {11, 5, 6, 7}));
    dichiara(1, 3);
    const PersonaDiAzioni& p = usa_azioni({
        R::chiama(21),                          // held: refused with a beep
        R::chiama(5),                           // no cell on the calling table: nothing happens
        R::chiama(22),                          // called
        R::scambia().coppia(8, 4),              // the 8 di Denari is not in the talon
        R::scambia().coppia(11, 4),             // Asso di Coppe for the 4 di Denari
        R::restituisci(4),                      // put in the talon: not the person's any more
        R::restituisci(1),                      // given back to player 2
    });
    contratto();
    EXPECT_EQ(p.esiti, (std::vector<bool>{false, false, true, false, true, false, true}));
    EXPECT_EQ(registro.di("beep").size(), 1u);
    EXPECT_EQ(t.Carta_Chiamata, 22);
    EXPECT_EQ(monte(), (std::array<int, 4>{4, 5, 6, 7}));
    EXPECT_TRUE(t.tiene(2, 1, 12));
    EXPECT_TRUE(t.tiene(1, 11, 12));
    verifica_dopo_il_contratto();
    // The hand's history holds the person's decisions as they were taken.
    const std::vector<R> attese = {R::chiama(22), R::scambia().coppia(11, 4), R::restituisci(1)};
    EXPECT_EQ(t.storia.azioni, attese);
}

TEST_F(Intenti, AnExchangeGivenAsAnActionKeepsItsPairs) {
    // Marked, talon places 38 and 40 would pair with slots 2 and 9 in that order; the action
    // pairs them the other way round.
    ASSERT_NO_FATAL_FAILURE(distribuisci({}, {11, 21, 31, 40}));
    dichiara(1, 4);
    const int h2 = t.Carte_In_Mano[1][2], h9 = t.Carte_In_Mano[1][9];
    const PersonaDiAzioni& p = usa_azioni({R::scambia().coppia(40, h2).coppia(21, h9)});
    contratto();
    EXPECT_EQ(p.esiti, std::vector<bool>{true});
    EXPECT_EQ(monte(), (std::array<int, 4>{11, h9, 31, h2}));
    verifica_dopo_il_contratto();
}

TEST(IntentiNelGioco, ACardAndItsSignalOnlyWhileTheTableWaits) {
    prova::TavolaPronta s;
    Tavolo& t = s.t;
    t.Fase = 6;
    t.Blocco = 100;
    t.Di_Mano = 2;
    t.Turno = 1;
    t.Carte_Tavolo = {0, 0, 15, 0};  // Cinque di Coppe led
    t.Carte_In_Mano[1] = {0, 1, 14, 25};
    t.ricostruisci_mappe();
    for (int c : {1, 14, 25}) t.carta[c].Tag = "jolly";
    EXPECT_FALSE(t.decidi(R::gioca(14))) << "not the person's turn";
    t.Blocco = 0;
    EXPECT_FALSE(t.decidi(R::gioca(1)));
    EXPECT_EQ(s.eventi("msgbox").back(), "{\"ev\":\"msgbox\",\"text\":\"You have Coppe\"}");
    EXPECT_FALSE(t.decidi(R::gioca(7))) << "not the person's card";
    EXPECT_TRUE(t.decidi(R::gioca(14)));
    EXPECT_EQ(t.Carte_In_Mano[1][2], 114);
    EXPECT_FALSE(t.decidi(R::gioca(14))) << "played already";

    // The signal list beside the card just played takes the signal of that card only.
    t.List2.Left = 500;
    EXPECT_FALSE(t.decidi(R::gioca(25, regole::SEGNALE_VOLO)));
    EXPECT_TRUE(t.decidi(R::gioca(14, regole::SEGNALE_BUSSO)));
    EXPECT_EQ(t.Segnale[1], regole::SEGNALE_BUSSO);
    EXPECT_EQ(t.List2.Left, PARCHEGGIO);

    // A declaration only while the list waits.
    t.List1.ListIndex = 0;
    EXPECT_FALSE(t.decidi(R::dichiara(3)));
    EXPECT_EQ(t.List1.ListIndex, 0);
    t.List1.Left = 500;
    t.Dichiarazione = 0;
    EXPECT_FALSE(t.decidi(R::dichiara(regole::DICH_BUONO))) << "Buono before anybody declared";
    t.List1.Left = 500;
    EXPECT_TRUE(t.decidi(R::dichiara(regole::DICH_SOLO)));
    EXPECT_EQ(t.List1.ListIndex, 3);
    EXPECT_EQ(t.List1.Left, PARCHEGGIO);
}

TEST(IntentiNelGioco, CallLineOfAScript) {
    std::string errore;
    const auto azioni = leggi_copione("call 22\ncall 3 # Tre di Denari\n", &errore);
    ASSERT_TRUE(azioni.has_value()) << errore;
    ASSERT_EQ(azioni->size(), 2u);
    EXPECT_EQ((*azioni)[0].tipo, Azione::Chiama);
    EXPECT_EQ((*azioni)[1].a, 3);
    for (const char* sbagliata : {"call\n", "call 0\n", "call 41\n", "call 22 23\n", "call Asso\n"})
        EXPECT_FALSE(leggi_copione(sbagliata, &errore).has_value()) << sbagliata;
}

}  // namespace
