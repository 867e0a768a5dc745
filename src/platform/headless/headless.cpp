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
    const double prossima = t_.prossima_scadenza();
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
    ora_ = std::max(ora_, prossima);
    t_.scatta_timer(ora_);
}

void DriverHeadless::fotogramma(double ms) {
    ora_ += ms;
    t_.scatta_timer(ora_);
}

std::string DriverHeadless::ora_del_giorno() const {
    long long s = static_cast<long long>(ora_ / 1000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600 % 24, s / 60 % 60, s % 60);
    return buf;
}

}  // namespace velastro
