// Paced waits and the timers. The game never returns to an event loop: whenever it waits it
// lets the driver run pending events until a flag or a field says it may go on.
#include <bit>
#include <cmath>
#include <limits>

#include "table/tavolo.h"

namespace velastro {

namespace {
// A window timer fires at most this often, whatever shorter period it is given: the nudges of
// one or four milliseconds move a picture a few units per tick at a steady pace on any machine.
constexpr double PERIODO_MINIMO_MS = 15.625;
double periodo(const Timer& t) { return std::max<double>(PERIODO_MINIMO_MS, t.Interval); }

// Every timer of the table, in the order ties are fired.
constexpr Timer Tavolo::*TIMER[] = {&Tavolo::Timer1,  &Tavolo::Timer2,  &Tavolo::Timer3,   &Tavolo::Timer4,
                                    &Tavolo::EOcarta, &Tavolo::NScarta, &Tavolo::EOdorsov, &Tavolo::NSdorsov};
// The timers the game waits on: the paced wait's and the four nudges; the others are the
// dancing figure's and the clock panel's.
constexpr unsigned DEL_GIOCO = 0b1111'0010;
constexpr unsigned PANNELLI = 0b0000'1101;
}  // namespace

void Tavolo::ritardo(double tempo) {
    Tick_Ritardo = false;
    Timer2.Interval = static_cast<int>(tempo * 6500 / Fattore_Velocita);
    abilita(Timer2, true);
    attendi(Attesa::Ritardo, [this] { return Tick_Ritardo; });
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

void Tavolo::attendi(Attesa a, const std::function<bool()>& fatto) {
    // With no tune to end, nothing but the timers acts until the wait is over.
    if (solo_timer_in_attesa()) {
        driver->pompa_fino_a(a, fatto);
        return;
    }
    while (!fatto()) pompa(a);
}

void Tavolo::abilita(Timer& t, bool acceso) {
    t.Enabled = acceso;
    if (acceso) t.scadenza = driver->adesso() + (&t == &Timer2 ? t.Interval : periodo(t));
}

bool Tavolo::scatta_timer(double ora) { return scatta(ora, 0xFF); }
bool Tavolo::scatta_timer_del_gioco(double ora) { return scatta(ora, DEL_GIOCO); }
bool Tavolo::scatta_timer_dei_pannelli(double ora) { return scatta(ora, PANNELLI); }

bool Tavolo::scatta(double ora, unsigned quali) {
    // Most calls find nothing due and return at once; the others fire the due timers.
    unsigned dovuti = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const Timer& t = this->*TIMER[i];
        dovuti |= static_cast<unsigned>(t.Enabled && t.scadenza <= ora) << i;
    }
    dovuti &= quali;
    return dovuti != 0 && scatta_dovuti(ora, dovuti);
}

bool Tavolo::scatta_dovuti(double ora, unsigned dovuti) {
    // Earliest first; each fires at most once per call, as a real timer that fell behind does
    // not catch up. A tick may stop another timer, so each is looked at again before it fires;
    // none can fall due meanwhile, since a timer started now is due one period later.
    while (dovuti != 0) {
        Timer* scelto = nullptr;
        unsigned indice = static_cast<unsigned>(std::countr_zero(dovuti));
        const bool uno_solo = (dovuti & (dovuti - 1)) == 0;  // then no earlier one to look for
        for (unsigned i = indice; i < 8; ++i) {
            Timer& t = this->*TIMER[i];
            if ((dovuti >> i & 1u) && t.Enabled && t.scadenza <= ora && (!scelto || t.scadenza < scelto->scadenza)) {
                scelto = &t;
                indice = i;
            }
            if (uno_solo) break;
        }
        if (!scelto) break;
        dovuti &= ~(1u << indice);
        scelto->scadenza = ora + (scelto == &Timer2 ? std::max(1, scelto->Interval) : periodo(*scelto));
        (this->*(scelto->tick))();
    }
    return true;
}

double Tavolo::prossima_scadenza() const {
    double prima = std::numeric_limits<double>::infinity();
    for (const auto timer : TIMER)
        if (const Timer& t = this->*timer; t.Enabled) prima = std::min(prima, t.scadenza);
    return prima;
}

double Tavolo::prossima_scadenza_del_gioco() const {
    double prima = std::numeric_limits<double>::infinity();
    for (unsigned i = 0; i < 8; ++i)
        if (const Timer& t = this->*TIMER[i]; (DEL_GIOCO >> i & 1u) && t.Enabled) prima = std::min(prima, t.scadenza);
    return prima;
}

void Tavolo::scatta_pannelli_prima_di(double ora) {
    // Each tick, fired at its own due time, is due again one period later: the same sums as a
    // run of single jumps, so the timers end up due at the same times.
    if (Timer1.Enabled) {
        const double p = periodo(Timer1);
        int ticks = 0;
        while (Timer1.scadenza < ora) {
            Timer1.scadenza += p;
            ++ticks;
        }
        // Tick k brings frame f + k (1..13, round and round) to the front: only the last
        // thirteen ticks leave a mark on the frames' stacking order.
        if (ticks > 0) {
            const int primo = std::max(1, ticks - 12);
            int f = (fotogramma_ondrina + primo - 1) % 13 + 1;
            for (int k = primo; k <= ticks; ++k, f = f == 13 ? 1 : f + 1) Ondrina[static_cast<size_t>(f)].z = z_max_ + k;
            fotogramma_ondrina = (fotogramma_ondrina + ticks - 1) % 13 + 1;
            z_max_ += ticks;
        }
    }
    // The clock panel's rows: only the last text would be seen, so only the last is written.
    const auto ultimo_tick = [&](Timer& t, double& quando) {
        bool scattato = false;
        if (!t.Enabled) return false;
        const double p = periodo(t);
        while (t.scadenza < ora) {
            quando = t.scadenza;
            t.scadenza += p;
            scattato = true;
        }
        return scattato;
    };
    double quando = 0;
    if (ultimo_tick(Timer3, quando)) {
        if (pannelli_differiti) orologio_in_sospeso_ = quando;
        else orologio_alle(quando);
    }
    if (ultimo_tick(Timer4, quando)) {
        if (pannelli_differiti) tempo_in_sospeso_ = quando;
        else tempo_giocato_alle(quando);
    }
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
