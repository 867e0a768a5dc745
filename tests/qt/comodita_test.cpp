// Comforts in the window: the speed "Rapida", and hurrying with Space, Return or a click at the
// end of a hand.
//
// With VELASTRO_SCREENSHOTS=<folder> the tests also save what they show as PNG files there.
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <fstream>

#include "platform/headless/headless.h"
#include "settings/file_chiavi.h"
#include "sessione.h"

namespace velastro::prova {
namespace {

void foto(QWidget& w, const std::string& nome) {
    if (const char* cartella = std::getenv("VELASTRO_SCREENSHOTS"))
        w.grab().save(QString::fromStdString((fs::path(cartella) / (nome + ".png")).string()));
}

// The replayed deal in which the person holds every Asso, Due and Tre and declares Solissimo.
DatiImpostazioni mano_del_solissimo(int velocita = 3) {
    DatiImpostazioni d = impostazioni_di_prova();
    d.Velocita = velocita;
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

TEST(Comodita, SpaceEndsEachPauseAtOnce) {
    Sessione s(mano_del_solissimo(1), 4.0);  // speed Bassa: every pause lasts
    // Someone at the keyboard who presses Space whenever the game pauses, noting how long each
    // pause lasted against what it would have. A pause is told from the next by the time its
    // timer is due.
    struct Pausa {
        double inizio, previsto, scadenza, durata = -1;
    };
    std::vector<Pausa> pause;
    QTimer dito;
    QObject::connect(&dito, &QTimer::timeout, [&] {
        const Timer& t2 = s.t.Timer2;
        const bool aperta = !pause.empty() && pause.back().durata < 0;
        if (aperta && (!t2.Enabled || t2.scadenza != pause.back().scadenza))
            pause.back().durata = t2.Enabled ? -2 : s.driver->adesso() - pause.back().inizio;  // -2: not seen to end
        if (t2.Enabled && (pause.empty() || t2.scadenza != pause.back().scadenza)) {
            pause.push_back({s.driver->adesso(), static_cast<double>(t2.Interval), t2.scadenza});
            QTest::keyClick(s.vista().viewport(), Qt::Key_Space);
        }
    });
    dito.start(5);
    bool focus = false;
    ASSERT_TRUE(s.gioca([&](Attesa a) {
        focus = s.finestra->focusWidget() == &s.vista();
        if (a == Attesa::Cartaro) {
            s.menu("menu_replay");
            return true;
        }
        s.menu("menu_quit");  // the declaration: the deal is done
        return true;
    }));
    dito.stop();
    EXPECT_TRUE(focus) << "keys reach the table without a click first";
    ASSERT_GE(pause.size(), 5u);
    int lunghe = 0;
    for (const Pausa& p : pause) {
        if (p.durata < 0 || p.previsto < 1000) continue;  // too short to tell from the polling
        ++lunghe;
        EXPECT_LT(p.durata, p.previsto / 2) << "a pause of " << p.previsto << " ms";
    }
    EXPECT_GT(lunghe, 0);
}

TEST(Comodita, AtTheEndOfAHandReturnOrWithItsOptionAClickMeansContinua) {
    struct Caso {
        const char* gesto;
        bool opzione;
        bool continua;
    };
    for (const Caso& c : {Caso{"return", false, true}, Caso{"click", false, false}, Caso{"click", true, true}}) {
        Sessione s(mano_del_solissimo(3), 30.0);
        std::ofstream(s.t.file_opzioni()) << "velocita_rapida=si\naffretta_col_clic=" << (c.opzione ? "si" : "no") << "\n";
        std::unique_ptr<Persona> automatico = persona_automatica();
        int fine_mano = 0;
        int mano_dopo = 0;
        ASSERT_TRUE(s.gioca([&](Attesa a) {
            if (a == Attesa::Cartaro && s.t.Numero_Mano == 1 && fine_mano == 0) {
                s.menu("menu_replay");
                return true;
            }
            if (a == Attesa::SceltaFineMano && fine_mano++ == 0) {
                if (std::string(c.gesto) == "return") {
                    QTest::keyClick(s.vista().viewport(), Qt::Key_Return);
                } else {
                    // The bare table, beside the person's seat.
                    const QPoint punto = s.vista().mapFromScene(QPointF(60, 560));
                    EXPECT_EQ(s.vista().itemAt(punto), &s.scena().superficie());
                    QTest::mouseClick(s.vista().viewport(), Qt::LeftButton, {}, punto);
                }
                return true;
            }
            if (fine_mano > 0) {
                mano_dopo = a == Attesa::SceltaFineMano ? 1 : s.t.Numero_Mano;
                s.menu("menu_quit");
                return true;
            }
            return automatico->agisci(s.t, a);
        }, 120));
        EXPECT_EQ(mano_dopo, c.continua ? 2 : 1) << c.gesto << (c.opzione ? " with the option" : "");
    }
}



TEST(Comodita, RapidaAndTheClickOptionAreChosenInTheSpeedMenu) {
    Sessione s;
    int passo = 0;
    std::string spunte;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        switch (passo++) {
            case 0:
                s.menu("velocità_gioco", 4);
                s.menu("affretta_col_clic");
                return true;
            default: {
                s.finestra->sincronizza();
                for (int i = 1; i <= 4; ++i) spunte += s.finestra->azione("velocità_gioco", i)->isChecked() ? 'x' : '-';
                spunte += s.finestra->azione("affretta_col_clic")->isChecked() ? 'x' : '-';
                QMenu* velocita = s.finestra->azione("game_rate")->menu();
                velocita->popup(s.finestra->mapToGlobal(QPoint(0, 20)));
                QCoreApplication::processEvents();
                foto(*velocita, "menu-velocita");
                velocita->hide();
                s.menu("menu_quit");
                return true;
            }
        }
    }));
    EXPECT_EQ(spunte, "---xx");
    DatiImpostazioni d;
    Set_Read(s.file, d);
    EXPECT_EQ(d.Velocita, 3);
    const FileChiavi f = FileChiavi::leggi(s.t.file_opzioni());
    EXPECT_EQ(f.si_no("velocita_rapida"), true);
    EXPECT_EQ(f.si_no("affretta_col_clic"), true);
}

TEST(Comodita, ASpaceTypedInANameBoxIsTypedNotTakenForHurry) {
    Sessione s;
    int passo = 0;
    std::string nome;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        switch (passo++) {
            case 0:
                s.menu("personalize_players");
                return true;
            case 1: {
                s.finestra->sincronizza();
                QLineEdit* campo = s.scena().campo_nome(1);
                campo->clear();
                s.scena().proxy_nome(1)->setFocus();
                QTest::keyClicks(s.vista().viewport(), "A B");
                QTest::keyClicks(&s.vista(), "C D");
                s.consegna();
                nome = s.t.Nome_Giocatore[1];
                s.menu("menu_quit");
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(nome, "A BC D");
}

}  // namespace
}  // namespace velastro::prova
