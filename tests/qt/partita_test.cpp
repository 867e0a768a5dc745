// Playing in the window: the dealer draw, playing a card, the follow-suit refusal, and how the
// driver spends time while the game waits.
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "sessione.h"

namespace velastro::prova {
namespace {

// A saved deal with dealer 1: player 2 gets the first twelve cards, player 3 the next twelve and
// the person the third twelve, Asso, Due and Tre of every suit; the talon is the Re of each suit.
// Nobody else holds an Asso, a Due or a Tre, so both computer players pass.
DatiImpostazioni mano_salvata() {
    DatiImpostazioni d = impostazioni_di_prova();
    std::vector<int> persona, altri, monte{10, 20, 30, 40};
    for (int c = 1; c <= NUM_CARTE; ++c) {
        if (ValCarta(c) <= 3) persona.push_back(c);
        else if (ValCarta(c) != 10) altri.push_back(c);
    }
    std::vector<int> mazzo = altri;
    mazzo.insert(mazzo.end(), persona.begin(), persona.end());
    mazzo.insert(mazzo.end(), monte.begin(), monte.end());
    for (int i = 1; i <= NUM_CARTE; ++i) d.Mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(mazzo[static_cast<size_t>(i - 1)]);
    d.Cartaro = 1;
    return d;
}

int slot_di(const Tavolo& t, int carta) {
    for (int s = 1; s <= 12; ++s)
        if (t.Carte_In_Mano[1][s] == carta) return s;
    return 0;
}

// A card of the person's hand, clicked on the part of it no later card covers.
void clic_in_mano(Sessione& s, int carta) {
    const bool ultima = slot_di(s.t, carta) == 12;
    s.clic(s.t.carta[carta], ultima ? 0.5 : 0.2, 0.5);
}

TEST(Partita, AClickOnTheDeckInTheDealerDrawTurnsUpACard) {
    Sessione s(mano_salvata());
    int passo = 0;
    int girata = 0;
    ASSERT_TRUE(s.gioca([&](Attesa a) {
        EXPECT_EQ(a, Attesa::Cartaro);
        if (passo++ == 0) {
            girata = s.t.Mazzo[1];
            EXPECT_EQ(s.vista().itemAt(s.punto(s.t.dorsov)), s.scena().elemento(s.t.dorsov));
            s.clic(s.t.dorsov);
            return true;
        }
        // The first card went to player 2's side, face up, and shows there.
        const Picture& p = s.t.carta[girata];
        EXPECT_DOUBLE_EQ(p.Left, 2 * s.t.Centro_X - s.t.Altezza_Carta - 20);
        EXPECT_DOUBLE_EQ(p.Top, s.t.Centro_Y - s.t.Altezza_Carta / 2);
        QGraphicsItem* e = s.scena().elemento(p);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->scenePos(), QPointF(p.Left, p.Top));
        EXPECT_EQ(s.vista().itemAt(s.punto(p)), e);
        EXPECT_TRUE(s.log.contiene("{\"ev\":\"draw\",\"player\":2,\"card\":" + std::to_string(girata) + "}"));
        s.menu("menu_quit");
        return true;
    }));
    EXPECT_NE(girata, 0);
}

// Plays the saved deal to the person's first card: replay, declare Solissimo, then `al_turno`
// is asked at each wait for the person's card.
bool fino_alla_carta(Sessione& s, const std::function<bool()>& al_turno) {
    return s.gioca([&](Attesa a) {
        switch (a) {
            case Attesa::Cartaro:
                s.menu("menu_replay");
                return true;
            case Attesa::Dichiarazione:
                // The list shows at the person's seat; the fifth entry is Solissimo.
                s.clic(s.t.List1, 0.5, 4.5 / 5);
                return true;
            case Attesa::Carta:
                return al_turno();
            default:
                ADD_FAILURE() << "unexpected wait " << nome_attesa(a);
                s.menu("menu_quit");
                return true;
        }
    });
}

TEST(Partita, AClickOnACardOfTheHandPlaysIt) {
    Sessione s(mano_salvata());
    int giocata = 0;
    ASSERT_TRUE(fino_alla_carta(s, [&] {
        if (giocata == 0) {
            EXPECT_EQ(s.t.Dichiarazioni[1], 5);
            EXPECT_EQ(s.t.Dichiarante, 1);
            // Any card of the suit led is legal.
            const int uscito = Seme(s.t.Carte_Tavolo[s.t.Di_Mano]);
            giocata = Codice(uscito, 1);
            clic_in_mano(s, giocata);
            return true;
        }
        // The next card wait: the first one went to the table and was part of the trick.
        EXPECT_EQ(slot_di(s.t, giocata), 0);
        EXPECT_TRUE(s.log.contiene("{\"ev\":\"play\",\"player\":1,\"card\":" + std::to_string(giocata) + ","));
        s.menu("menu_quit");
        return true;
    }));
    EXPECT_NE(giocata, 0);
}

TEST(Partita, ACardOfAnotherSuitIsRefusedWithAMessageAndStaysInTheHand) {
    Sessione s(mano_salvata());
    int passo = 0;
    int fuori_seme = 0;
    double left_prima = 0;
    std::string atteso;
    ASSERT_TRUE(fino_alla_carta(s, [&]() -> bool {
        switch (passo++) {
            case 0: {
                EXPECT_EQ(s.t.Di_Mano, 2);  // player 2 leads: the person must follow
                const int uscito = Seme(s.t.Carte_Tavolo[s.t.Di_Mano]);
                atteso = "You have " + Nome_Seme[static_cast<size_t>(uscito)];
                fuori_seme = Codice(uscito % 4 + 1, 2);
                left_prima = s.t.carta[fuori_seme].Left;
                clic_in_mano(s, fuori_seme);
                return true;
            }
            case 1:
                // The box came and was answered; the wait goes on with the card where it was.
                EXPECT_EQ(s.messaggi, std::vector<std::string>{atteso});
                EXPECT_EQ(s.t.Carta_Cliccata, 0);
                EXPECT_NE(slot_di(s.t, fuori_seme), 0);
                EXPECT_EQ(s.t.carta[fuori_seme].Left, left_prima);
                EXPECT_TRUE(s.scena().elemento(s.t.carta[fuori_seme])->isVisible());
                s.menu("menu_quit");
                return true;
        }
        return false;
    }));
    EXPECT_EQ(passo, 2);
}

TEST(Partita, PacedWaitsAndSlidesTakeTheirTimeOnTheClock) {
    Sessione s(impostazioni_di_prova(), 1.0);  // real time
    double ritardo_ms = 0, scivolata_ms = 0;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        double t0 = s.driver->adesso();
        s.t.ritardo(2);  // 433 ms at Alta
        ritardo_ms = s.driver->adesso() - t0;
        t0 = s.driver->adesso();
        s.t.scivola(s.t.carta[5], 100, 300, 300);  // 300 steps of 1.5 ms
        scivolata_ms = s.driver->adesso() - t0;
        s.menu("menu_quit");
        return true;
    }));
    // Only the lower bounds: a loaded machine may run late, never early.
    EXPECT_GE(ritardo_ms, 433);
    EXPECT_GE(scivolata_ms, 450 - 2);
    EXPECT_NEAR(s.t.carta[5].Left, 2500 + (100 - 2500) * 299.0 / 300, 1e-9);  // the slide's last step
}

TEST(Partita, AWaitForThePersonSleepsInsteadOfSpinning) {
    Sessione s(impostazioni_di_prova(), 1.0);
    QElapsedTimer cronometro;
    int pompe = 0;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        if (!cronometro.isValid()) cronometro.start();
        ++pompe;
        if (cronometro.elapsed() < 1000) return false;  // nothing to do: the driver must sleep
        s.menu("menu_quit");
        return true;
    }));
    // Only the game's own timers wake it: the dancing figure's frame (eight a second) and the
    // clock panel (once a second), plus a few repaints.
    EXPECT_LT(pompe, 60);
    EXPECT_GT(pompe, 3);
}

TEST(Partita, TheAudioThreadCanWakeASleepingWait) {
    Sessione s(impostazioni_di_prova(), 1.0);
    qint64 durata = -1;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        // With no timer running, only an event ends the driver's sleep.
        for (Timer* t : s.t.timers()) t->Enabled = false;
        std::atomic<bool> chiamato{false};
        QTimer rete;  // so that a failure ends in three seconds instead of never
        rete.setSingleShot(true);
        rete.start(3000);
        QElapsedTimer cronometro;
        cronometro.start();
        std::thread audio([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            chiamato = true;
            DriverQt::risveglia();
        });
        do {
            s.driver->pompa(Attesa::Ritardo);
        } while (!chiamato);
        durata = cronometro.elapsed();
        audio.join();
        s.menu("menu_quit");
        return true;
    }));
    EXPECT_GE(durata, 40);
    EXPECT_LT(durata, 1000);
}

}  // namespace
}  // namespace velastro::prova
