// Comforts in the window: the speed "Rapida", hurrying with Space, Return or a click at the end
// of a hand, the statistics dialog, "Riprendi la partita", and damaged records reported once.
//
// With VELASTRO_SCREENSHOTS=<folder> the tests also save what they show as PNG files there
// (with VELASTRO_ASSETS=<assets folder> the table shows the real artwork instead of placeholders).
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <fstream>

#include "platform/headless/headless.h"
#include "platform/qt/testo_qt.h"
#include "settings/file_chiavi.h"
#include "sessione.h"

namespace velastro::prova {
namespace {

// Saves a picture of the widget as `<nome>.png` in the folder named by VELASTRO_SCREENSHOTS; when
// that variable is unset it does nothing, so the tests run the same without it.
void foto(QWidget& w, const std::string& nome) {
    if (const char* cartella = std::getenv("VELASTRO_SCREENSHOTS"))
        w.grab().save(QString::fromStdString((fs::path(cartella) / (nome + ".png")).string()));
}

// Only acts when VELASTRO_ASSETS is set; the link puts the real `images` folder inside the
// session's own folder, and `create_directory_symlink` throws if the link cannot be made.
void arte(Sessione& s) {
    // The pictures are read when first drawn: a link made before that shows the real artwork.
    if (const char* a = std::getenv("VELASTRO_ASSETS"))
        fs::create_directory_symlink(fs::path(a) / "images", s.cartella.percorso() / "images");
}

// The replayed deal in which the person holds every Asso, Due and Tre and declares Solissimo.
DatiImpostazioni mano_del_solissimo(int velocita = 3) {
    // The deck is laid out as the 24 cards of other values, then the 12 of value 3 or less, then
    // the talon; with dealer 1 the first twelve positions go to player 2, so the person's cards
    // sit at positions 25..36 and the talon at 37..40.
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
    // `Mazzo` is indexed from 1 to NUM_CARTE, so slot 0 is left untouched and position i takes
    // element i-1 of the built deck.
    for (int i = 1; i <= NUM_CARTE; ++i) d.Mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(mazzo[static_cast<size_t>(i - 1)]);
    d.Cartaro = 1;
    return d;
}

TEST(Comodita, SpaceEndsEachPauseAtOnce) {
    Sessione s(mano_del_solissimo(1), 1.0);  // speed Bassa, real time: every pause lasts
    // Someone at the keyboard who presses Space whenever the game pauses, noting how long each
    // pause lasted against what it would have. A pause is told from the next by the time its
    // timer is due.
    struct Pausa {
        // `inizio` is the driver's time when the pause was first seen, `previsto` the timer's
        // interval in ms, `scadenza` the due time that identifies the pause, and `durata` stays -1
        // while the pause is still open.
        double inizio, previsto, scadenza, durata = -1;
    };
    std::vector<Pausa> pause;
    QTimer dito;
    QObject::connect(&dito, &QTimer::timeout, [&] {
        const Timer& t2 = s.t.Timer2;
        // An open pause is closed when Timer2 stops, and then its length is measured; if a new due
        // time appears first, it is marked -2 instead.
        const bool aperta = !pause.empty() && pause.back().durata < 0;
        if (aperta && (!t2.Enabled || t2.scadenza != pause.back().scadenza))
            pause.back().durata = t2.Enabled ? -2 : s.driver->adesso() - pause.back().inizio;  // -2: not seen to end
        // Space is pressed once per pause, as soon as a new due time is noticed, so each pause
        // gets exactly one keypress.
        if (t2.Enabled && (pause.empty() || t2.scadenza != pause.back().scadenza)) {
            pause.push_back({s.driver->adesso(), static_cast<double>(t2.Interval), t2.scadenza});
            QTest::keyClick(s.vista().viewport(), Qt::Key_Space);
        }
    });
    // Polling every 5 ms is why pauses shorter than a second are not judged below.
    dito.start(5);
    bool focus = false;
    // At the first wait, the dealer choice, "menu_replay" deals the fixed deck at once; any later
    // wait quits.
    ASSERT_TRUE(s.gioca([&](Attesa a) {
        // Focus is read at every wait without any click, so the final value shows whether key
        // presses reach the view from the start.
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
        // For example, a 2000 ms pause must end within 1000 ms of being seen.
        EXPECT_LT(p.durata, p.previsto / 2) << "a pause of " << p.previsto << " ms";
    }
    // Guards against every pause having been skipped, which would otherwise let the loop above
    // pass with nothing checked.
    EXPECT_GT(lunghe, 0);
}

TEST(Comodita, AtTheEndOfAHandReturnOrWithItsOptionAClickMeansContinua) {
    struct Caso {
        const char* gesto;
        bool opzione;
        bool continua;
    };
    // Return continues whatever the option says; a click on the bare table continues only when
    // "affretta_col_clic" is on.
    for (const Caso& c : {Caso{"return", false, true}, Caso{"click", false, false}, Caso{"click", true, true}}) {
        Sessione s(mano_del_solissimo(3), 30.0);
        // The options file is written before play starts, so the table reads Rapida and the click
        // option for this case.
        std::ofstream(s.t.file_opzioni()) << "velocita_rapida=si\naffretta_col_clic=" << (c.opzione ? "si" : "no") << "\n";
        std::unique_ptr<Persona> automatico = persona_automatica();
        int fine_mano = 0;
        int mano_dopo = 0;
        ASSERT_TRUE(s.gioca([&](Attesa a) {
            // Only the first dealer wait of hand 1 replays; this deals the Solissimo hand instead
            // of drawing for dealer.
            if (a == Attesa::Cartaro && s.t.Numero_Mano == 1 && fine_mano == 0) {
                s.menu("menu_replay");
                return true;
            }
            // The post-increment makes only the first end-of-hand wait use the gesture; every
            // later wait sees `fine_mano` above 0.
            if (a == Attesa::SceltaFineMano && fine_mano++ == 0) {
                if (std::string(c.gesto) == "return") {
                    QTest::keyClick(s.vista().viewport(), Qt::Key_Return);
                } else {
                    // The bare table, beside the person's seat.
                    const QPoint punto = s.vista().mapFromScene(QPointF(60, 560));
                    // Checks that the point hits the table surface itself and not a card or a
                    // label, otherwise the click would test something else.
                    EXPECT_EQ(s.vista().itemAt(punto), &s.scena().superficie());
                    QTest::mouseClick(s.vista().viewport(), Qt::LeftButton, {}, punto);
                }
                return true;
            }
            if (fine_mano > 0) {
                // If the next wait is again the end-of-hand choice, the gesture was ignored and 1
                // is recorded; otherwise the new hand's number is recorded, which is 2 after a
                // continue.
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
                // Entry 4 of the speed menu is Rapida.
                s.menu("velocità_gioco", 4);
                s.menu("affretta_col_clic");
                return true;
            default: {
                s.finestra->sincronizza();
                // One mark per speed entry and then the click option: "---xx" means only Rapida
                // and the click option are ticked.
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
    // Rapida leaves the stored speed at 3 in the settings file; it is kept as `velocita_rapida` in
    // the separate options file.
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
                // Spaces are typed both through the viewport and through the view; the expected "A
                // BC D" shows that both spaces land in the name and neither hurries the game.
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

// The labels of a dialog, in order.
std::vector<std::string> etichette(QDialog& d) {
    std::vector<std::string> v;
    // `findChildren` gives the labels in creation order, which the expected list relies on.
    for (QLabel* l : d.findChildren<QLabel*>()) v.push_back(ss(l->text()));
    return v;
}

QPushButton* bottone(QDialog& d, const char* testo) {
    // Matches the button text exactly and returns the first match, or null when none matches.
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8(testo)) return b;
    return nullptr;
}

TEST(Comodita, StatisticsDialogShowsTheCountsAndResetsThemOnConfirmation) {
    Sessione s;
    arte(s);
    s.finestra->setFixedSize(1280, 1024);
    s.t.cartella_dati = s.cartella.percorso() / "dati";
    Statistiche st;
    st.partite_giocate = 7;
    st.partite_vinte = 4;
    st.serie_attuale = 2;
    st.serie_migliore = 3;
    st.mani_giocate = 90;
    // Indexed by declaration code: 3 Chiamo, 4 Solo, 5 Solissimo, as the expected labels show.
    st.dichiarate = {0, 0, 0, 12, 4, 1};
    st.vinte = {0, 0, 0, 8, 3, 0};
    st.cappotti_fatti = 2;
    ASSERT_TRUE(statistiche_in_chiavi(st).scrivi(s.t.file_statistiche()));
    std::vector<std::vector<std::string>> visti;
    int dialoghi = 0;
    // The first dialog is the statistics; its "Azzera" opens a second, confirming dialog, whose
    // "Azzera" confirms the reset.
    s.driver->dialogo_aperto = [&](QDialog& d) {
        visti.push_back(etichette(d));
        if (dialoghi++ == 0) {
            foto(d, "statistiche");
            ASSERT_NE(bottone(d, "Azzera"), nullptr);
            bottone(d, "Azzera")->click();
        } else {
            foto(d, "statistiche-azzera");
            bottone(d, "Azzera")->click();  // confirmed
        }
    };
    int passo = 0;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        if (passo++ == 0) {
            foto(*s.finestra, "avvio");
            s.menu("menu_statistiche");
        } else {
            s.menu("menu_quit");
        }
        return true;
    }));
    ASSERT_EQ(visti.size(), 2u);
    // "4 (57%)" is 4 of 7 matches, 57.1% shown as 57; `serie_attuale` appears nowhere, and the
    // losses not set show as 0.
    const std::vector<std::string> attese = {"Le partite e le mani giocate in questa finestra",
                                             "Partite giocate", "7",
                                             "Partite vinte", "4 (57%)",
                                             "Serie più lunga di partite vinte", "3",
                                             "Mani giocate", "90",
                                             "Chiamo: dichiarati / vinti", "12 / 8",
                                             "Solo: dichiarati / vinti", "4 / 3",
                                             "Solissimo: dichiarati / vinti", "1 / 0",
                                             "Cappotti fatti", "2",
                                             "Cappotti subiti", "0"};
    EXPECT_EQ(visti[0], attese);
    EXPECT_EQ(visti[1], std::vector<std::string>{"Azzerare tutte le statistiche?"});
    Statistiche lette;
    ASSERT_EQ(leggi_statistiche(s.t.file_statistiche(), lette), StatoRicordo::Letto);
    // After the confirmation the file reads back as default statistics.
    EXPECT_EQ(lette, Statistiche{});
}

TEST(Comodita, RiprendiLaPartitaShowsTheMatchsTotalsAndDealsItsNextHand) {
    Sessione s;
    arte(s);
    s.finestra->setFixedSize(1280, 1024);
    s.t.cartella_dati = s.cartella.percorso() / "dati";
    PartitaSalvata p;
    p.mano = 4;
    p.cartaro = 2;
    // The totals are the sums of the three hands' points: 2-4+1 = -1, -1+8+1 = 8, -1-4-2 = -7.
    p.punti = {{0, 2, -1, -1}, {0, -4, 8, -4}, {0, 1, 1, -2}};
    p.totali = {0, -1, 8, -7};
    ASSERT_TRUE(partita_in_chiavi(p).scrivi(s.t.file_partita()));
    bool offerta = false;
    std::vector<std::string> punteggio;
    int passo = 0;
    ASSERT_TRUE(s.gioca([&](Attesa a) {
        switch (passo++) {
            case 0: {
                EXPECT_EQ(a, Attesa::Cartaro);
                s.finestra->sincronizza();
                // The resume entry is offered at the dealer choice because a saved match file
                // exists.
                offerta = s.finestra->azione("menu_riprendi")->isEnabled();
                QMenu* partita = s.finestra->azione("menu_game")->menu();
                partita->popup(s.finestra->mapToGlobal(QPoint(0, 20)));
                QCoreApplication::processEvents();
                foto(*partita, "menu-partita");
                partita->hide();
                s.menu("menu_riprendi");
                return true;
            }
            default:
                if (a != Attesa::Dichiarazione) return false;
                s.finestra->sincronizza();
                foto(*s.finestra, "partita-ripresa");
                for (int i = 1; i <= 4; ++i) punteggio.push_back(s.t.txtScore[i].Text);
                EXPECT_EQ(s.t.Numero_Mano, 4);
                EXPECT_EQ(s.t.Cartaro, 2);
                // Once the match is resumed, renaming the players and resuming again are both
                // disabled.
                EXPECT_FALSE(s.t.voce("personalize_players")->Enabled);
                EXPECT_FALSE(s.finestra->azione("menu_riprendi")->isEnabled());
                s.menu("menu_quit");
                return true;
        }
    }));
    EXPECT_TRUE(offerta);
    const auto& n = s.t.Nome_Giocatore;
    // Each total is right-aligned in six characters after the name, so -1 becomes "    -1" and 8
    // becomes "     8".
    EXPECT_EQ(punteggio, (std::vector<std::string>{"TOTALI  PARTITA", "    " + n[1] + "    -1", "    " + n[2] + "     8",
                                                   "    " + n[3] + "    -7"}));
    // No dealer draw takes place: the saved dealer 2 deals hand 4 directly.
    EXPECT_FALSE(s.log.contiene("\"ev\":\"draw\""));
}

TEST(Comodita, DamagedRecordsAreReportedOnceWhenTheTableShows) {
    Sessione s;
    s.t.cartella_dati = s.cartella.percorso() / "dati";
    fs::create_directories(s.t.cartella_dati);
    // Each file holds too few keys, so both files are reported as damaged.
    std::ofstream(s.t.file_statistiche()) << "partite_giocate=3\n";
    std::ofstream(s.t.file_partita()) << "formato=1\nmano=3\n";
    // The driver's usual answer is kept and wrapped, so each box is photographed before being
    // answered as before.
    const auto rispondi = s.driver->messaggio_aperto;
    int box = 0;
    s.driver->messaggio_aperto = [&](QMessageBox& b) {
        foto(b, "danneggiato-" + std::to_string(++box));
        rispondi(b);
    };
    std::vector<std::string> alla_prima_attesa;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        alla_prima_attesa = s.messaggi;
        s.menu("menu_quit");
        return true;
    }));
    // Both reports are already shown at the first wait, statistics first and then the match.
    ASSERT_EQ(alla_prima_attesa.size(), 2u);
    EXPECT_NE(alla_prima_attesa[0].find("statistiche ripartono da zero"), std::string::npos) << alla_prima_attesa[0];
    EXPECT_NE(alla_prima_attesa[1].find("non può essere ripresa"), std::string::npos) << alla_prima_attesa[1];
    // No further reports come by the time the session quits, so each damaged file is reported
    // once.
    EXPECT_EQ(s.messaggi.size(), 2u);
}

}  // namespace
}  // namespace velastro::prova
