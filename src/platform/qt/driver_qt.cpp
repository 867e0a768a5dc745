/*
 * Drives the game in a Qt window on the real clock, scaled by a speed factor. A wait pumps Qt
 * events, runs at most one queued input of the person, fires the due timers, and sleeps until the
 * next due time when none of these did anything. An animation frame moves a target time forward
 * and keeps pumping until the scaled clock reaches it, repainting at a capped rate and tallying
 * the real time and repaints spent. Message boxes and dialogs run modally, with a side timer
 * ticking a few of the game's timers. Optional hooks let a caller watch waits and boxes or act for
 * the person.
 */
#include "platform/qt/driver_qt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "platform/qt/finestra.h"
#include "platform/qt/testo_qt.h"
#include "platform/qt/vista.h"
#include "table/tavolo.h"

namespace velastro {

// A non-positive speed falls back to 1, which also keeps the division in dormi_fino_a away from
// zero.
DriverQt::DriverQt(Tavolo& t, FinestraTavolo& f, double velocita_orologio)
    : t_(t), f_(f), velocita_(velocita_orologio > 0 ? velocita_orologio : 1.0) {
    orologio_.start();
    sveglia_.setSingleShot(true);
    sveglia_.setTimerType(Qt::PreciseTimer);
}

DriverQt::~DriverQt() = default;

double DriverQt::adesso() const { return static_cast<double>(orologio_.nsecsElapsed()) / 1e6 * velocita_; }

bool DriverQt::esegui_eventi(QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication::processEvents(flags);
    bool fatto = f_.esegui_azione();
    // The timer call is the left operand, so it runs even when an input already ran. The result is
    // true if either did something.
    fatto = t_.scatta_timer(adesso()) || fatto;
    return fatto;
}

void DriverQt::dormi_fino_a(double scadenza) {
    // The scaled remainder goes back to real time: 500 ms due at speed 2 means a 250 ms sleep,
    // rounded up so the wake-up falls after the due time. A past-due or NaN deadline returns at
    // once. An infinite one sets no wake-up and waits for events only.
    const double resto = (scadenza - adesso()) / velocita_;
    if (!(resto > 0)) return;
    if (std::isfinite(resto))
        sveglia_.start(static_cast<int>(std::min(std::ceil(resto), static_cast<double>(std::numeric_limits<int>::max()))));
    // Blocks until an event arrives: the person's input, a repaint, or the wake-up above.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    sveglia_.stop();
}

void DriverQt::pompa(Attesa a) {
    const bool della_persona = attesa_della_persona(a);
    // The hook fires only when a person's wait differs from the previous one, not on each pump of
    // the same wait.
    if (della_persona && a != ultima_attesa_ && inizio_attesa) inizio_attesa(a);
    ultima_attesa_ = a;
    f_.sincronizza();
    // Returning after any productive round lets the caller re-check its condition. A Nessuna wait
    // never sleeps.
    if (esegui_eventi(QEventLoop::AllEvents) || a == Attesa::Nessuna) return;
    if (della_persona && sostituto && sostituto(a)) {
        esegui_eventi(QEventLoop::AllEvents);
        return;
    }
    // Nothing to do: show the table as it stands and sleep until something happens.
    f_.sincronizza();
    dormi_fino_a(t_.prossima_scadenza());
    f_.esegui_azione();
    t_.scatta_timer(adesso());
}

void DriverQt::fotogramma(double ms) {
    const double inizio_reale = static_cast<double>(orologio_.nsecsElapsed()) / 1e6;
    const long long disegni_prima = f_.vista().disegni;
    // The destructor adds the real time and repaints of this frame even when the frame ends in an
    // exception.
    struct Conta {
        DriverQt& d;
        double inizio;
        long long prima;
        ~Conta() {
            d.ms_animazione += static_cast<double>(d.orologio_.nsecsElapsed()) / 1e6 - inizio;
            d.disegni_animazione += d.f_.vista().disegni - prima;
        }
    } conta{*this, inizio_reale, disegni_prima};
    double ora = adesso();
    // Targets build on each other from frame to frame. If the clock lags the target by more than
    // the tolerated delay, scaled by the speed, the target restarts from now, so later frames do
    // not rush to catch up.
    if (obiettivo_ < ora - RITARDO_TOLLERATO * velocita_) obiettivo_ = ora;
    obiettivo_ += ms;
    for (;;) {
        const double reale = static_cast<double>(orologio_.nsecsElapsed()) / 1e6;
        // Repaints at most once per INTERVALLO_FOTOGRAMMI real milliseconds.
        if (reale - ultimo_disegno_ >= INTERVALLO_FOTOGRAMMI) {
            f_.sincronizza();
            ultimo_disegno_ = reale;
        }
        esegui_eventi(QEventLoop::AllEvents);
        ora = adesso();
        if (ora >= obiettivo_) return;
        // Sleeps until the frame's target or an earlier timer due time, whichever comes first.
        dormi_fino_a(std::min(obiettivo_, t_.prossima_scadenza()));
    }
}

void DriverQt::messaggio(const std::string& testo, const std::string& titolo) {
    f_.sincronizza();
    QMessageBox box(QMessageBox::NoIcon, titolo.empty() ? QStringLiteral("Velastro") : qs(titolo), qs(testo),
                    QMessageBox::Ok, &f_);
    // The posted call runs once the box's own event loop has started, so the hook sees the box
    // while it is open.
    if (messaggio_aperto) QTimer::singleShot(0, &box, [this, &box] { messaggio_aperto(box); });
    esegui_modale(box);
}

int DriverQt::dialogo(const Dialogo& d) {
    f_.sincronizza();
    QDialog box(&f_);
    box.setWindowTitle(d.titolo.empty() ? QStringLiteral("Velastro") : qs(d.titolo));
    auto* colonna = new QVBoxLayout(&box);
    if (!d.testo.empty()) colonna->addWidget(new QLabel(qs(d.testo), &box));
    if (!d.righe.empty()) {
        auto* tabella = new QGridLayout;
        tabella->setHorizontalSpacing(24);
        for (size_t i = 0; i < d.righe.size(); ++i) {
            const int r = static_cast<int>(i);
            tabella->addWidget(new QLabel(qs(d.righe[i].first), &box), r, 0);
            auto* valore = new QLabel(qs(d.righe[i].second), &box);
            valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabella->addWidget(valore, r, 1);
        }
        colonna->addLayout(tabella);
    }
    auto* bottoni = new QDialogButtonBox(&box);
    // Stays -1 when the box closes without a button being pressed, and that is what is returned.
    // The first button is the default.
    int scelto = -1;
    for (size_t i = 0; i < d.bottoni.size(); ++i) {
        QPushButton* b = bottoni->addButton(qs(d.bottoni[i]), QDialogButtonBox::ActionRole);
        b->setAutoDefault(i == 0);
        b->setDefault(i == 0);
        const int indice = static_cast<int>(i);
        QObject::connect(b, &QPushButton::clicked, &box, [&box, &scelto, indice] {
            scelto = indice;
            box.accept();
        });
    }
    colonna->addWidget(bottoni);
    if (dialogo_aperto) QTimer::singleShot(0, &box, [this, &box] { dialogo_aperto(box); });
    esegui_modale(box);
    return scelto;
}

void DriverQt::esegui_modale(QDialog& box) {
    // The clock panel and the dancing figure go on while the box waits; the game's other timers
    // wait with the game.
    QTimer orologio;
    // The ticks use Timer1's interval but never less than 50 ms. Only enabled timers are fired,
    // and the window is repainted after each tick.
    orologio.setInterval(std::max(50, t_.Timer1.Interval));
    QObject::connect(&orologio, &QTimer::timeout, &box, [this] {
        if (t_.Timer1.Enabled) t_.Timer1_Timer();
        if (t_.Timer3.Enabled) t_.Timer3_Timer();
        if (t_.Timer4.Enabled) t_.Timer4_Timer();
        f_.sincronizza();
    });
    orologio.start();
    box.exec();
}

void DriverQt::beep() { QApplication::beep(); }

void DriverQt::risveglia() {
    // An empty call posted to the application's thread: posting wakes its event dispatcher.
    if (QCoreApplication* app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

}  // namespace velastro
