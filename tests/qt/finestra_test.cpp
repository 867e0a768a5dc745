// The table window: title, menus, the rules box, the names panel, scaling and quitting.
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>

#include "platform/qt/immagini.h"
#include "sessione.h"

namespace velastro::prova {
namespace {

// The menu bar as text: one item per line, indented by level, "[x]" for a check mark and
// "(off)" for a disabled item.
void scrivi_menu(std::ostringstream& out, const QList<QAction*>& azioni, int livello) {
    // Actions are visited in menu order; a hidden action is skipped together with its whole
    // submenu, so the text lists only what the person can see.
    for (QAction* a : azioni) {
        if (!a->isVisible()) continue;
        if (a->isSeparator()) {
            // A separator prints as "----" at its level's indent of two spaces per level, so one
            // inside a level-1 submenu gives "    ----", as under the speed items.
            out << std::string(static_cast<size_t>(livello) * 2, ' ') << "----\n";
            continue;
        }
        out << std::string(static_cast<size_t>(livello) * 2, ' ') << a->text().toStdString();
        // A checked item that is also disabled gets both marks, " [x]" first and then " (off)".
        if (a->isChecked()) out << " [x]";
        if (!a->isEnabled()) out << " (off)";
        out << "\n";
        // A submenu is written right under its item at one level deeper; "Bassa", under "&Velocità
        // di gioco" under "&Opzioni", lands at level 2 with four spaces.
        if (a->menu()) scrivi_menu(out, a->menu()->actions(), livello + 1);
    }
}

std::string albero_menu(FinestraTavolo& f) {
    std::ostringstream out;
    // Starting at level 0 leaves the bar's own items unindented.
    scrivi_menu(out, f.menuBar()->actions(), 0);
    return out.str();
}

std::string leggi(const fs::path& p) {
    // Binary mode keeps line endings untranslated, so two readings of the same file compare byte
    // for byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Finestra, TitleAndMenuTreeFollowTheGame) {
    Sessione s;
    std::string all_inizio, dopo_il_mazzo;
    int chiamate = 0;
    // The script runs at each wait. The first call captures the menus before anything has happened
    // and clicks the deck; the second call captures them after the draw has begun and quits.
    ASSERT_TRUE(s.gioca([&](Attesa a) {
        EXPECT_EQ(a, Attesa::Cartaro);
        // The post-increment makes this branch true only on the first call.
        if (chiamate++ == 0) {
            all_inizio = albero_menu(*s.finestra);
            s.clic(s.t.dorsov);
        } else {
            dopo_il_mazzo = albero_menu(*s.finestra);
            // Quitting ends the run, so gioca returns true; a script that stalled would make gioca
            // return false instead.
            s.menu("menu_quit");
        }
        return true;
    }));
    // The title is read after the run has ended, so it must still hold once the game has quit.
    EXPECT_EQ(s.finestra->windowTitle().toStdString(), "Zefiranto - Velastro (Quintorva)");
    EXPECT_EQ(all_inizio,
              "&Partita\n"
              "  Ripeti ultima mano\n"
              "  Nuova partita (off)\n"
              "  Continua (off)\n"
              "  ----\n"
              "  Riprendi la partita (off)\n"
              "  Statistiche\n"
              "&Regole di gioco\n"
              "&Opzioni\n"
              "  &Velocità di gioco\n"
              "    Bassa\n"
              "    Media\n"
              "    Alta [x]\n"
              "    Rapida\n"
              "    ----\n"
              "    Un clic sul tavolo affretta il gioco\n"
              "  &Help in linea\n"
              "    Si [x]\n"
              "    No\n"
              "  &Nomi dei giocatori\n"
              "  &Scelta prima mano\n"
              "    &Solo\n"
              "      Si\n"
              "      No [x]\n"
              "    &Solissimo\n"
              "      Si\n"
              "      No [x]\n"
              "&Suoni\n"
              "  &Fruscio delle carte(card rustle)\n"
              "    No\n"
              "    Si [x]\n"
              "&Musica\n"
              "  Lunaspina\n"
              "&Info\n"
              "&Help\n"
              "&Esci\n");
    // The first card of the dealer draw closes the names panel for the rest of the run, and the
    // deal that begins takes away the replay.
    EXPECT_NE(dopo_il_mazzo.find("  &Nomi dei giocatori (off)\n"), std::string::npos) << dopo_il_mazzo;
    // Top-level items without a submenu are actions on the bar itself.
    for (const char* nome : {"menu_rules", "menu_about", "Help", "menu_quit"}) {
        // ASSERT_NE stops this test at a missing item, before the next lines would dereference a
        // null pointer.
        QAction* a = s.finestra->azione(nome);
        ASSERT_NE(a, nullptr) << nome;
        EXPECT_EQ(a->menu(), nullptr) << nome;
        EXPECT_TRUE(s.finestra->menuBar()->actions().contains(a)) << nome;
    }
}

TEST(Finestra, RulesMenuShowsAndHidesTheRulesAndAClickInsideHidesThem) {
    Sessione s;
    int passo = 0;
    std::vector<bool> visibili;  // the model and the widget, after each step
    // Both the model's flag and the proxy widget's visibility are checked, so the two must agree
    // at every step; the model's value is what gets recorded.
    auto regole_visibili = [&] {
        const bool modello = s.t.Text2.Visible;
        EXPECT_EQ(s.scena().proxy_regole()->isVisible(), modello);
        return modello;
    };
    ASSERT_TRUE(s.gioca([&](Attesa) {
        // Step 0 opens the rules, steps 1 and 2 record the state and toggle again, step 3 records
        // and then clicks inside, and the default step records the result of that click and quits.
        switch (passo++) {
            case 0:
                s.menu("menu_rules");
                break;
            case 1:
                visibili.push_back(regole_visibili());
                EXPECT_EQ(s.scena().campo_regole()->toPlainText().toStdString(), s.t.Text2.Text);
                s.menu("menu_rules");
                break;
            case 2:
                visibili.push_back(regole_visibili());
                s.menu("menu_rules");
                break;
            case 3: {
                visibili.push_back(regole_visibili());
                // A click on the text itself (not on its scroll bar).
                QWidget* testo = s.scena().campo_regole()->viewport();
                // The point 20, 20 of the viewport lies on the text, well away from the vertical
                // scroll bar at the right edge.
                QTest::mouseClick(testo, Qt::LeftButton, {}, QPoint(20, 20));
                break;
            }
            default:
                visibili.push_back(regole_visibili());
                s.menu("menu_quit");
        }
        return true;
    }));
    // The four entries come from steps 1 to 4: shown, hidden, shown again, and hidden by the
    // click.
    EXPECT_EQ(visibili, (std::vector<bool>{true, false, true, false}));
}

TEST(Finestra, ChangingTheSpeedWritesTheSettingsFileAndMovesTheCheckMark) {
    DatiImpostazioni d = impostazioni_di_prova();
    // Starting from speed 2 means that choosing item 3 has to move the check mark to a different
    // item.
    d.Velocita = 2;
    Sessione s(d);
    int passo = 0;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        if (passo++ == 0) {
            s.menu("velocità_gioco", 3);
        } else {
            s.menu("menu_quit");
        }
        return true;
    }));
    DatiImpostazioni letti;
    // The file is read back after the run. Quitting writes nothing, as the last test here shows,
    // so the new speed must have been saved by the menu action itself.
    Set_Read(s.file, letti);
    EXPECT_EQ(letti.Velocita, 3);
    EXPECT_EQ(s.t.Fattore_Velocita, 30.0f);
    // The check marks are read only after sincronizza has mirrored the table's state into the
    // menus.
    s.finestra->sincronizza();
    EXPECT_TRUE(s.finestra->azione("velocità_gioco", 3)->isChecked());
    EXPECT_FALSE(s.finestra->azione("velocità_gioco", 2)->isChecked());
}

TEST(Finestra, NameBoxesAreEditedThroughTheGameAndARefusedNameIsTakenBack) {
    Sessione s;
    int passo = 0;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        switch (passo++) {
            case 0:
                s.menu("personalize_players");
                return true;
            case 1: {
                QLineEdit* campo = s.scena().campo_nome(2);
                EXPECT_TRUE(s.scena().proxy_nome(2)->isVisible());
                EXPECT_FALSE(s.scena().elemento(s.t.TxtPlayer[2])->isVisible());  // the painted box gives way
                EXPECT_EQ(campo->text().toStdString(), "Bruno");
                // Ctrl+A selects the whole name, so the typed text replaces "Bruno" instead of
                // being added to it.
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(campo, "Zed");
                // Typed keys reach the table only when consegna hands them over; before this call
                // Nome_Giocatore still holds the old name.
                s.consegna();
                EXPECT_EQ(s.t.Nome_Giocatore[2], "Zed");
                // A leading blank cannot be stored: the game refuses it and the box takes it back.
                QTest::keyClick(campo, Qt::Key_Home);
                QTest::keyClick(campo, Qt::Key_Space);
                s.consegna();
                EXPECT_EQ(s.t.Nome_Giocatore[2], "Zed");
                EXPECT_EQ(campo->text().toStdString(), "Zed");
                // Nine characters at most.
                QTest::keyClick(campo, Qt::Key_End);
                // "Zed" plus seven letters would be ten characters; with the nine-character limit
                // the "g" is dropped, giving "Zedabcdef".
                QTest::keyClicks(campo, "abcdefg");
                s.consegna();
                EXPECT_EQ(campo->text().toStdString(), "Zedabcdef");
                EXPECT_EQ(s.t.Nome_Giocatore[2], "Zedabcdef");
                // The OK button acts on the press.
                QTest::mousePress(s.vista().viewport(), Qt::LeftButton, {}, s.punto(s.t.cmdOK));
                return true;
            }
            case 2:
                EXPECT_EQ(s.t.Fase, 1);
                EXPECT_FALSE(s.scena().proxy_nome(2)->isVisible());
                s.menu("menu_quit");
                return true;
        }
        // Any later call reports that the script did nothing, so the driver simply keeps waiting.
        return false;
    }));
    DatiImpostazioni letti;
    Set_Read(s.file, letti);
    EXPECT_EQ(letti.Nome_Giocatore[2], "Zedabcdef");
    // Player 1 was never edited, so it keeps the default name "Luca" in the saved file.
    EXPECT_EQ(letti.Nome_Giocatore[1], "Luca");
}

TEST(Finestra, AnEmptiedNameBoxTakesBackThePreviousName) {
    Sessione s;
    int passo = 0;
    ASSERT_TRUE(s.gioca([&](Attesa) {
        switch (passo++) {
            case 0:
                s.menu("personalize_players");
                return true;
            case 1: {
                QLineEdit* campo = s.scena().campo_nome(2);
                // Everything selected and deleted: an empty name is refused.
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                // Delete after select-all leaves the box empty.
                QTest::keyClick(campo, Qt::Key_Delete);
                s.consegna();
                EXPECT_EQ(s.t.Nome_Giocatore[2], "Bruno");
                EXPECT_EQ(campo->text().toStdString(), "Bruno");
                // Blanks only: refused too.
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                // With everything selected, the three blanks replace the name, so the box holds
                // nothing but spaces.
                QTest::keyClicks(campo, "   ");
                s.consegna();
                EXPECT_EQ(s.t.Nome_Giocatore[2], "Bruno");
                EXPECT_EQ(campo->text().toStdString(), "Bruno");
                QTest::mousePress(s.vista().viewport(), Qt::LeftButton, {}, s.punto(s.t.cmdOK));
                return true;
            }
            default:
                s.menu("menu_quit");
                return true;
        }
    }));
    DatiImpostazioni letti;
    Set_Read(s.file, letti);
    EXPECT_EQ(letti.Nome_Giocatore[2], "Bruno");
}

TEST(Finestra, ResizingScalesPicturesAndPanelsAndMovesNothingOnTheTable) {
    Sessione s;
    struct Posto {
        double l, t, w, h;
        bool operator==(const Posto&) const = default;
    };
    auto posti = [&] {
        std::vector<Posto> v;
        // The game's own geometry of every control is recorded here and compared after all the
        // resizes have been made.
        for (Controllo* c : s.t.controlli()) v.push_back({c->Left, c->Top, c->Width, c->Height});
        return v;
    };
    // The size of a control as the window shows it, in window pixels.
    auto mostrato = [&](const Controllo& c) {
        // The item's scene rectangle is mapped through the view's transform, which gives its size
        // in viewport pixels.
        return s.vista().mapFromScene(s.scena().elemento(c)->sceneBoundingRect()).boundingRect().size();
    };
    auto scala_attesa = [&] {
        const QSize v = s.vista().viewport()->size();
        // The scale keeps the whole 800 by 600 table in view, so it is the smaller ratio. For a
        // viewport of 1024 by 680, 1.28 and about 1.133 give 1.133, limited by the height.
        return std::min(v.width() / 800.0, v.height() / 600.0);
    };
    ASSERT_TRUE(s.gioca([&](Attesa) {
        const std::vector<Posto> prima = posti();
        for (QSize dimensione : {QSize(1024, 700), QSize(1600, 1250), QSize(1280, 860)}) {
            s.finestra->setFixedSize(dimensione);
            // Processing events lets the new size reach the view before its scale is read.
            QCoreApplication::processEvents();
            s.finestra->sincronizza();
            const double k = scala_attesa();
            EXPECT_NEAR(s.vista().scala(), k, 1e-9);
            for (const Controllo* c : {static_cast<const Controllo*>(&s.t.dorsov), static_cast<const Controllo*>(&s.t.cornice),
                                       static_cast<const Controllo*>(&s.t.cornice_score)}) {
                // The two-pixel tolerance absorbs rounding in the mapped rectangle.
                EXPECT_NEAR(mostrato(*c).width(), c->Width * k, 2.0) << c->nome << " at " << dimensione.width();
                EXPECT_NEAR(mostrato(*c).height(), c->Height * k, 2.0) << c->nome << " at " << dimensione.width();
            }
            // The deck is painted at the new size: its centre is not the table's green.
            const QImage schermo = s.vista().viewport()->grab().toImage();
            // punto gives logical pixels, while the grabbed image is in device pixels, hence the
            // scaling by devicePixelRatio.
            const QColor centro = schermo.pixelColor(s.punto(s.t.dorsov) * schermo.devicePixelRatio());
            EXPECT_NE(centro.rgb(), QColor(0, 0x35, 0).rgb()) << "at " << dimensione.width();
        }
        // Resizing changes only how the view draws the table; no Left, Top, Width or Height of any
        // control may change.
        EXPECT_TRUE(posti() == prima) << "a resize moved a control of the game";
        s.menu("menu_quit");
        return true;
    }));
}

TEST(Finestra, ScreenCheckAsksForTenAndTwoThirdsLogicalInches) {
    struct Caso {
        int px;
        double dpi;
        bool adatto;
    };
    // The cases straddle the limit. 1024 px at 96 dpi is exactly 10⅔ inches and passes, while 1023
    // px falls just short; 1280 px at 120 dpi is the same 10⅔. A dpi of 0 is expected to pass.
    for (const Caso& c : {Caso{1024, 96, true}, Caso{1023, 96, false}, Caso{1280, 120, true}, Caso{1279, 120, false},
                          Caso{800, 96, false}, Caso{1920, 96, true}, Caso{1024, 0, true}})
        EXPECT_EQ(schermo_adatto(c.px, c.dpi), c.adatto) << c.px << " px at " << c.dpi << " dpi";
}

TEST(Finestra, MissingArtworkIsDrawnAsAPlaceholderBearingTheName) {
    CartellaTemporanea vuota;
    // The empty folder guarantees that no artwork is found.
    Immagini immagini(vuota.percorso());
    const Immagine asso{Immagine::Carta, 1};
    EXPECT_FALSE(immagini.presente(asso));
    const QImage img = immagini.pixmap(asso, QSize(68, 123)).toImage();
    ASSERT_EQ(img.size(), QSize(68, 123));
    EXPECT_EQ(img.pixelColor(34, 10).rgb(), QColor(Qt::white).rgb());  // a white card
    // A fully transparent corner pixel shows that the placeholder card is drawn with rounded
    // corners.
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);                         // with rounded corners
    EXPECT_EQ(Immagini::descrizione(asso).toStdString(), nome_carta(1));
    // A huge request is bounded instead of exhausting memory.
    EXPECT_LE(immagini.pixmap(asso, QSize(100000, 100000)).width(), 8192);
}

TEST(Finestra, ClosingTheWindowOrEsciQuitsFromInsideTheWaitAndWritesNothing) {
    // The first pass closes the window and the second chooses Esci; both must end the wait at
    // once.
    for (const bool chiudi_finestra : {true, false}) {
        Sessione s;
        // The file's bytes before the run are kept so they can be compared with the file after
        // quitting.
        const std::string prima = leggi(s.file);
        int passo = 0;
        EXPECT_TRUE(s.gioca([&](Attesa) {
            // Any second call means that the first quit did not end the wait.
            if (passo++ > 0) ADD_FAILURE() << "the game went on after quitting";
            if (chiudi_finestra) s.finestra->close();
            else s.menu("menu_quit");
            return true;
        }));
        EXPECT_EQ(leggi(s.file), prima);
    }
}

}  // namespace
}  // namespace velastro::prova
