#include "platform/headless/headless.h"

#include <cmath>

#include "table/tavolo.h"

namespace velastro {

namespace {
// A wait that the machine alone must end (a pause, a nudge) and that has not ended after this
// much virtual time never will.
constexpr double LIMITE_ATTESA_MS = 10.0 * 60 * 1000;

bool animazione_in_corso(const Tavolo& t) {
    return t.EOcarta.Enabled || t.NScarta.Enabled || t.EOdorsov.Enabled || t.NSdorsov.Enabled;
}
}  // namespace

void DriverHeadless::pompa(Attesa a) {
    if (t_.scatta_timer(ora_)) return;
    if (a == Attesa::Nessuna) return;
    if (attesa_della_persona(a)) {
        inizio_attesa_ = -1;
        if (!persona_ || !persona_->agisci(t_, a))
            throw Stallo(std::string("nobody is left to end the wait: ") + nome_attesa(a));
        return;
    }
    // Between two ticks of the timers the game waits on, only the dancing figure and the clock
    // panel move: unless a tune can end meanwhile, their ticks pass in one step and the clock
    // jumps straight to the next tick that matters.
    const bool salta = t_.solo_timer_in_attesa();
    const double prossima = prossimo_tick(a, salta);
    if (salta) t_.scatta_pannelli_prima_di(prossima);
    ora_ = std::max(ora_, prossima);
    t_.scatta_timer(ora_);
}

double DriverHeadless::prossimo_tick(Attesa a, bool solo_del_gioco) {
    const double prossima = solo_del_gioco ? t_.prossima_scadenza_del_gioco() : t_.prossima_scadenza();
    if (a == Attesa::Ritardo) {
        inizio_attesa_ = -1;
        if (!t_.Timer2.Enabled) throw Stallo("a paced wait has no timer running");
    } else {
        // A slide or nudge ends when its picture arrives; one that never arrives is a stall.
        if (inizio_attesa_ < 0) inizio_attesa_ = ora_;
        if (!animazione_in_corso(t_) && !t_.Timer2.Enabled)
            throw Stallo(std::string("a wait can no longer end: ") + nome_attesa(a));
        if (prossima - inizio_attesa_ > LIMITE_ATTESA_MS)
            throw Stallo(std::string("a wait did not end in ten minutes: ") + nome_attesa(a));
    }
    return prossima;
}

void DriverHeadless::pompa_fino_a(Attesa a, const std::function<bool()>& fatto) {
    if (a == Attesa::Nessuna || attesa_della_persona(a)) {
        Driver::pompa_fino_a(a, fatto);
        return;
    }
    // Only the timers act: the game's own fire tick after tick until the wait is over; the
    // dancing figure's and the clock panel's, which nothing here looks at, catch up at the end
    // (or when a stall ends the wait) with the ticks they would have fired meanwhile.
    struct Recupero {
        Tavolo& t;
        const double& ora;
        bool serve = false;
        ~Recupero() {
            if (!serve) return;
            t.scatta_pannelli_prima_di(ora);
            t.scatta_timer_dei_pannelli(ora);
        }
    } recupero{t_, ora_};
    if (fatto()) return;
    recupero.serve = true;
    // A timer due now fires first. After that none can be: a tick is due again a period later,
    // and the ticks start no timer.
    if (t_.scatta_timer_del_gioco(ora_) && fatto()) return;
    do {
        ora_ = std::max(ora_, prossimo_tick(a, true));
        t_.scatta_timer_del_gioco(ora_);
    } while (!fatto());
}

void DriverHeadless::fotogramma(double ms) {
    ora_ += ms;
    t_.scatta_timer(ora_);
}

std::string DriverHeadless::ora_del_giorno_alle(double ms) const {
    // The virtual clock starts at midnight: "hh:mm:ss", two digits each.
    const long long s = static_cast<long long>(ms / 1000);
    const long long parti[3] = {s / 3600 % 24, s / 60 % 60, s % 60};
    std::string out = "00:00:00";
    for (int i = 0; i < 3; ++i) {
        out[static_cast<size_t>(3 * i)] = static_cast<char>('0' + parti[i] / 10);
        out[static_cast<size_t>(3 * i + 1)] = static_cast<char>('0' + parti[i] % 10);
    }
    return out;
}

}  // namespace velastro
