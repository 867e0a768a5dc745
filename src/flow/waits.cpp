// Paced waits and the timers. The game never returns to an event loop: whenever it waits it
// lets the driver run pending events until a flag or a field says it may go on.
#include <cmath>
#include <limits>

#include "table/tavolo.h"

namespace velastro {

namespace {
// A window timer fires at most this often, whatever shorter period it is given: the nudges of
// one or four milliseconds move a picture a few units per tick at a steady pace on any machine.
constexpr double PERIODO_MINIMO_MS = 15.625;
double periodo(const Timer& t) { return std::max<double>(PERIODO_MINIMO_MS, t.Interval); }
}  // namespace

void Tavolo::ritardo(double tempo) {
    Tick_Ritardo = false;
    Timer2.Interval = static_cast<int>(tempo * 6500 / Fattore_Velocita);
    abilita(Timer2, true);
    do {
        pompa(Attesa::Ritardo);
    } while (!Tick_Ritardo);
    abilita(Timer2, false);
}

void Tavolo::Timer2_Timer() { Tick_Ritardo = true; }

void Tavolo::pompa(Attesa a) {
    // The handlers that run now know which wait they interrupt (Return ends only the end-of-hand
    // wait). A nested wait restores the outer one's name when it returns.
    const Attesa esterna = attesa_corrente;
    attesa_corrente = a;
    driver->pompa(a);
    attesa_corrente = esterna;
    // The end of the tune is noted on the audio thread; it is handled here, on the game's.
    if (audio && audio->prendi_fine_musica()) MMC1_Done();
}

void Tavolo::abilita(Timer& t, bool acceso) {
    t.Enabled = acceso;
    if (acceso) t.scadenza = driver->adesso() + (&t == &Timer2 ? t.Interval : periodo(t));
}

bool Tavolo::scatta_timer(double ora) {
    bool scattato = false;
    Timer* lista[] = {&Timer1, &Timer2, &Timer3, &Timer4, &EOcarta, &NScarta, &EOdorsov, &NSdorsov};
    // Fire the due timers earliest first; each fires at most once per call, as a real timer
    // that fell behind does not catch up.
    bool fatto[8] = {};
    for (;;) {
        int scelto = -1;
        for (int i = 0; i < 8; ++i) {
            Timer* t = lista[i];
            if (!fatto[i] && t->Enabled && t->scadenza <= ora &&
                (scelto < 0 || t->scadenza < lista[scelto]->scadenza))
                scelto = i;
        }
        if (scelto < 0) break;
        fatto[scelto] = true;
        Timer* t = lista[scelto];
        t->scadenza = ora + (t == &Timer2 ? std::max(1, t->Interval) : periodo(*t));
        scattato = true;
        (this->*(t->tick))();
    }
    return scattato;
}

double Tavolo::prossima_scadenza() const {
    double prima = std::numeric_limits<double>::infinity();
    for (const Timer* t : {&Timer1, &Timer2, &Timer3, &Timer4, &EOcarta, &NScarta, &EOdorsov, &NSdorsov})
        if (t->Enabled) prima = std::min(prima, t->scadenza);
    return prima;
}

void Tavolo::passo(double ms) {
    driver->fotogramma(ms);
    if (audio && audio->prendi_fine_musica()) MMC1_Done();
}

void Tavolo::semina_dall_orologio() {
    const double ora = driver->adesso();
    caso.semina(seme_partita * 0x100000001B3ull ^ static_cast<uint64_t>(std::llround(ora * 1000.0)));
}

}  // namespace velastro
