// Showing a partner signal on the card just played: Volo slides it towards the middle of the
// table, Busso knocks it twice, Striscio drags it a little to the right. The nudge timers move
// the picture; these routines only start them, wait for the distance and stop them.
#include <cmath>

#include "table/tavolo.h"

namespace velastro {

namespace {

// Keeps a nudge timer running for as long as it lives, and stops it however the wait ends.
class Spinta {
public:
    Spinta(Tavolo& t, Timer& timer) : t_(t), timer_(timer) { t_.abilita(timer_, true); }
    ~Spinta() { t_.abilita(timer_, false); }
    Spinta(const Spinta&) = delete;
    Spinta& operator=(const Spinta&) = delete;

    // Lets events run until `arrivato` holds. The wait also ends if somebody else stops the
    // timer, since then the picture would never get there.
    template <class F>
    void fino_a(F arrivato) {
        t_.attendi(Attesa::Animazione, [&] { return arrivato() || !timer_.Enabled; });
    }

private:
    Tavolo& t_;
    Timer& timer_;
};

int carta_giocata(int codice) { return codice > GIOCATA ? codice - GIOCATA : codice; }

}  // namespace

void Tavolo::liscio() {
    const int c = carta_giocata(Carta_Cliccata);
    suona(1);
    if (c >= 1 && c <= NUM_CARTE) {
        Picture& p = carta[c];
        if (Turno == 2 || Turno == 3) {
            // Sideways, towards the middle: left for the player on the right, right for the one
            // on the left. With Volo set each tick moves the card four steps.
            EOcarta.Interval = 4;
            Spostamento = Turno == 2 ? -1.0f : 1.0f;
            const double x0 = p.Left;
            Spinta s(*this, EOcarta);
            s.fino_a([&] { return std::abs(p.Left - x0) >= 30; });
        } else {
            Spostamento = -1.0f;
            const double y0 = p.Top;
            Spinta s(*this, NScarta);
            s.fino_a([&] { return y0 - p.Top >= 40; });
        }
    }
    EOcarta.Interval = 1;
    ritardo(4);
}

void Tavolo::busso() {
    const int c = carta_giocata(Carta_Cliccata);
    // A Tre needs no knock: it is already the best card of its suit. Nothing is shown, but the
    // pause that follows every signal still runs.
    if (c >= 1 && c <= NUM_CARTE && ValCarta(c) != 3) {
        Picture& p = carta[c];
        const double x0 = p.Left;
        suona(2);
        Spostamento = 0.1f;
        Spinta s(*this, EOcarta);
        s.fino_a([&] { return p.Left - x0 >= 0.2; });
        // The timer keeps running through the pause between the two knocks.
        ritardo(1);
        suona(2);
        Spostamento = -0.1f;
        s.fino_a([&] { return p.Left <= x0; });
    }
    ritardo(4);
}

void Tavolo::striscio() {
    const int c = carta_giocata(Carta_Cliccata);
    suona(3);
    if (c >= 1 && c <= NUM_CARTE) {
        Picture& p = carta[c];
        const double x0 = p.Left;
        Spostamento = 0.1f;
        Spinta s(*this, EOcarta);
        s.fino_a([&] { return p.Left - x0 >= 10; });
    }
    ritardo(4);
}

void Tavolo::List2_Click(int indice) {
    // The entry index is the signal code: None, Volo, Busso, Striscio.
    if (indice >= regole::SEGNALE_NESSUNO && indice <= regole::SEGNALE_STRISCIO) Segnale[1] = indice;
    List2.Left = PARCHEGGIO;
}

}  // namespace velastro
