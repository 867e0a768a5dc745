#pragma once
// The window's driver: the game's waits run Qt's event loop. A wait first lets pending events
// run and hands one recorded input to the game; when nothing happened it shows the table as it
// stands and sleeps until the next event or the next game timer is due, so a wait for the
// person costs no processor time. Animation steps are paced by the clock, so slides last the
// same on any machine.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "table/driver.h"

class QDialog;
class QMessageBox;

namespace velastro {

class FinestraTavolo;
class Tavolo;

class DriverQt final : public Driver {
public:
    // `velocita_orologio` runs the game's clock faster than real time (tests); 1 in the program.
    DriverQt(Tavolo& t, FinestraTavolo& f, double velocita_orologio = 1.0);
    ~DriverQt() override;

    double adesso() const override;
    void pompa(Attesa a) override;
    void fotogramma(double ms) override;
    void messaggio(const std::string& testo, const std::string& titolo) override;
    void beep() override;
    int dialogo(const Dialogo& d) override;

    // Wakes a driver asleep on the event queue. Safe from any thread: the audio backend calls it
    // when the tune has ended, so that the game notices at once.
    static void risveglia();

    // Somebody standing in for the person: asked at each pump of a wait that only the person
    // can end, when that pump brought nothing else. It may act (through the window, or on the
    // game's handlers) and returns true if it did. Tests drive the window through it.
    std::function<bool(Attesa)> sostituto;
    // Called once each message box is on screen (to read or answer it).
    std::function<void(QMessageBox&)> messaggio_aperto;
    // Called once each dialog is on screen.
    std::function<void(QDialog&)> dialogo_aperto;
    // Called when a wait for the person begins.
    std::function<void(Attesa)> inizio_attesa;

    // The window is repainted at most this often during an animation (ms of real time).
    static constexpr double INTERVALLO_FOTOGRAMMI = 16.0;
    // An animation that falls behind by more than this starts counting afresh instead of rushing.
    static constexpr double RITARDO_TOLLERATO = 50.0;

private:
    bool esegui_eventi(QEventLoop::ProcessEventsFlags flags);
    // Runs a modal box with the clock panel and the dancing figure going on meanwhile.
    void esegui_modale(QDialog& box);
    void dormi_fino_a(double scadenza);

    Tavolo& t_;
    FinestraTavolo& f_;
    double velocita_;
    QElapsedTimer orologio_;
    QTimer sveglia_;
    double obiettivo_ = -1e300;        // when the current animation step is due to end
    double ultimo_disegno_ = -1e300;   // real ms of the last repaint during an animation

public:
    // Time spent in animation steps and the table's paints meanwhile, for the frame rate.
    double ms_animazione = 0;
    long long disegni_animazione = 0;
    Attesa ultima_attesa_ = Attesa::Nessuna;
};

}  // namespace velastro
