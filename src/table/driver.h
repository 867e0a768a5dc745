#pragma once
// What the game needs from whoever runs it: a clock, a way to let pending events run while it
// waits, modal message boxes and the beep. The Qt window and the headless driver implement it.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velastro {

// Everything the game may wait for. A driver uses the name to answer the person's waits
// (headless) and to report a wait that nothing can end.
enum class Attesa {
    Nessuna,          // just let pending events run once
    Ritardo,          // a paced wait: ends on the tick of Timer2
    Animazione,       // a nudge or slide: ends when a picture reaches its place
    SceltaFineMano,   // "Continua", "Nuova partita" or "Ripeti ultima mano"
    Cartaro,          // the next click on the deck in the dealer draw
    Dichiarazione,    // the person's choice in the declaration list
    Carta,            // the person's card in play
    Segnale,          // the person's signal when leading
    Chiamata,         // the card the person calls on the calling table
    CartaChiamata,    // the person hands over the called card
    Scambio,          // the person's talon exchange, ended by OK
    Restituzione,     // the card the person declarer gives back
};
const char* nome_attesa(Attesa a);
// True for the waits that only the person can end.
bool attesa_della_persona(Attesa a);

// Thrown from inside any wait when the person quits ("Esci" or closing the window).
struct Uscita {};

// Thrown by a driver when a wait can no longer end (no timer running, no input left).
struct Stallo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A modal dialog with a text, a table of captions and values, and a row of buttons.
struct Dialogo {
    std::string titolo;
    std::string testo;
    std::vector<std::pair<std::string, std::string>> righe;
    std::vector<std::string> bottoni;
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual double adesso() const = 0;                 // the clock, in ms
    virtual void pompa(Attesa a) = 0;                  // let pending events run (may block for the person)
    virtual void fotogramma(double ms) = 0;            // one animation step that takes ms
    // Lets pending events run until `fatto` holds, for a wait that only the timers can end (a
    // paced wait, a nudge) while no tune can end. A driver whose clock jumps (headless) may run
    // the timers in a tighter loop; the default pumps.
    virtual void pompa_fino_a(Attesa a, const std::function<bool()>& fatto) {
        while (!fatto()) pompa(a);
    }
    virtual void messaggio(const std::string& testo, const std::string& titolo) = 0;  // modal, OK only
    virtual void beep() = 0;
    // Shows a dialog until a button is pressed; the button's index, or -1 when it was closed
    // otherwise or there is nobody to show it to.
    virtual int dialogo(const Dialogo&) { return -1; }
    // Time of day ("21:05:07") and today's date ("13/12/2026") for the clock panel.
    virtual std::string ora_del_giorno() const;
    virtual std::string data_di_oggi() const;
    // The time of day at `ms` on this driver's clock, for a clock that jumps over ticks of the
    // clock panel (headless) and writes only the last one. A real clock tells the time now.
    virtual std::string ora_del_giorno_alle(double /*ms*/) const { return ora_del_giorno(); }
    // True when nobody watches: the game may skip the in-between steps of its slides.
    virtual bool senza_schermo() const { return false; }
};

}  // namespace velastro
