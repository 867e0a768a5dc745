/*
 * Builds the main window around the game's table. It owns the picture store, and it creates the
 * scene and the view, which share one input queue. It also turns the game's menu items into a Qt
 * menu bar. Each menu click, each submenu opening and the close request is put in the queue as a
 * call on Tavolo, not run at once; esegui_azione hands the oldest one to the game. sincronizza
 * copies each recorded item's caption, enabled, visible and checked state into its action, then
 * has the scene do the same for the controls.
 */
#include "platform/qt/finestra.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "platform/qt/immagini.h"
#include "platform/qt/scena.h"
#include "platform/qt/testo_qt.h"
#include "platform/qt/vista.h"
#include "table/tavolo.h"

namespace velastro {

bool schermo_adatto(int larghezza_px, double dpi) {
    // A dpi that is zero, negative or NaN fails this test and counts as 96.
    if (!(dpi > 0)) dpi = 96;
    // 1440 twentieths of a point per inch over dpi: 1024 px at 96 dpi gives 1024 × 15 = 15360,
    // just enough; 1366 px at 144 dpi gives 13660, too narrow. The tolerance keeps an exact fit
    // from failing on rounding.
    return larghezza_px * 1440.0 / dpi >= 15360.0 - 1e-6;
}

// The flags leave out a maximize button, so the window's size comes only from mostra.
FinestraTavolo::FinestraTavolo(Tavolo& t, const std::filesystem::path& cartella_immagini)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      t_(t), immagini_(std::make_unique<Immagini>(cartella_immagini)) {
    setWindowTitle(QString::fromUtf8(TITOLO_FINESTRA));
    const Immagine icona{Immagine::Icona, 0};
    // The icon is set only when its file was read; otherwise pixmap would hand back a placeholder
    // card.
    if (immagini_->presente(icona)) setWindowIcon(QIcon(immagini_->pixmap(icona, QSize(64, 64))));

    // Scene and view record input in the same queue; both are parented to the window but deleted
    // explicitly in the destructor.
    scena_ = new ScenaTavolo(t_, *immagini_, coda_, this);
    vista_ = new VistaTavolo(scena_, coda_, this);
    // A new scale makes every rendered pixel size stale, so the rendered pixmaps are dropped; the
    // parsed SVG files are kept.
    vista_->scala_cambiata = [this] { immagini_->svuota(); };
    setCentralWidget(vista_);
    vista_->setFocus();
    // crea_menu fills voci_, which sincronizza walks, so it must come first.
    crea_menu();
    sincronizza();
}

FinestraTavolo::~FinestraTavolo() {
    // The view goes before the scene it shows.
    delete vista_;
    delete scena_;
}

void FinestraTavolo::mostra() {
    if (QScreen* schermo = QGuiApplication::primaryScreen()) setGeometry(schermo->availableGeometry());
    showMaximized();
}

void FinestraTavolo::crea_menu() {
    QMenuBar* barra = menuBar();
    for (VoceMenu* v : t_.barra_menu) {
        // A top-level item without children is an action directly on the bar.
        if (v->figli.empty()) {
            collega_foglia(barra->addAction(qs(v->Caption)), *v);
        } else {
            QMenu* m = barra->addMenu(qs(v->Caption));
            riempi_menu(m, *v);
        }
    }
}

void FinestraTavolo::riempi_menu(QMenu* menu, const VoceMenu& voce) {
    for (VoceMenu* f : voce.figli) {
        if (f->separatore_prima) menu->addSeparator();
        if (f->figli.empty()) {
            collega_foglia(menu->addAction(qs(f->Caption)), *f);
        } else {
            riempi_menu(menu->addMenu(qs(f->Caption)), *f);
        }
    }
    // Opening a submenu is an event of the game too (the music menu hides the about box).
    const std::string nome = voce.nome;
    connect(menu, &QMenu::aboutToShow, this, [this, nome] { coda_.accoda([nome](Tavolo& t) { t.apri_menu(nome); }); });
    // The submenu's own action is recorded after its children, so azione and sincronizza also
    // reach items that have children.
    voci_.push_back({const_cast<VoceMenu*>(&voce), menu->menuAction()});
}

void FinestraTavolo::collega_foglia(QAction* a, VoceMenu& v) {
    // Name and index are copied by value, so each queued call carries its own copy of them.
    const std::string nome = v.nome;
    const int indice = v.indice;
    connect(a, &QAction::triggered, this,
            [this, nome, indice] { coda_.accoda([nome, indice](Tavolo& t) { t.scegli_menu(nome, indice); }); });
    voci_.push_back({&v, a});
}

QAction* FinestraTavolo::azione(const std::string& nome, int indice) const {
    // Linear search; the first entry with matching name and index wins.
    for (const Voce& v : voci_)
        if (v.voce->nome == nome && v.voce->indice == indice) return v.azione;
    return nullptr;
}

void FinestraTavolo::sincronizza() {
    for (const Voce& v : voci_) {
        const QString testo = qs(v.voce->Caption);
        // Each property is set only when it differs from the game's value.
        if (v.azione->text() != testo) v.azione->setText(testo);
        if (v.azione->isEnabled() != v.voce->Enabled) v.azione->setEnabled(v.voce->Enabled);
        if (v.azione->isVisible() != v.voce->Visible) v.azione->setVisible(v.voce->Visible);
        // Only a checked item shows the mark; Qt's own toggling on a click is put right here.
        if (v.azione->menu() == nullptr) {
            // The action is made checkable before setChecked, which does nothing on a
            // non-checkable action; it is made uncheckable again only after being unchecked.
            if (v.voce->Checked && !v.azione->isCheckable()) v.azione->setCheckable(true);
            if (v.azione->isChecked() != v.voce->Checked) v.azione->setChecked(v.voce->Checked);
            if (!v.voce->Checked && v.azione->isCheckable()) v.azione->setCheckable(false);
        }
    }
    // The menu is brought up to date first, then the table's items.
    scena_->sincronizza();
}

// The call runs on the game's thread of control inside its wait, not from a Qt slot.
bool FinestraTavolo::esegui_azione() { return coda_.esegui_una(t_); }

void FinestraTavolo::closeEvent(QCloseEvent* e) {
    // Closing the window quits as "Esci" does, from inside the game's wait.
    e->ignore();
    coda_.accoda([](Tavolo& t) { t.menu_quit_Click(); });
}

}  // namespace velastro
