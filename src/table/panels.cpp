// The panels along the top edge: the clock, the time played and the dancing figure.
#include <cmath>
#include <cstdio>

#include "table/tavolo.h"

namespace velastro {

bool Tavolo::Aggiorna_Animazione() {
    if (Musica != 0 && !Stato_Musica && !Text2.Visible && !cornice.Visible && Fase != FASE_FERMA) {
        for (int i = 1; i <= 13; ++i) Ondrina[i].Visible = true;
        return true;
    }
    for (int i = 1; i <= 13; ++i) Ondrina[i].Visible = false;
    if (Stato_Musica) ritardo(6);
    return false;
}

void Tavolo::Timer1_Timer() {
    if (fotogramma_ondrina == 13) fotogramma_ondrina = 0;
    ++fotogramma_ondrina;
    in_primo_piano(Ondrina[fotogramma_ondrina]);
}

void Tavolo::Timer3_Timer() { TxtOrologio.imposta("sono le " + driver->ora_del_giorno()); }

void Tavolo::Timer4_Timer() { txtTime.imposta(tempo_giocato(driver->adesso() - Inizio_Sessione)); }

std::string Tavolo::tempo_giocato(double ms) {
    long long s = ms > 0 ? static_cast<long long>(ms / 1000) : 0;
    // Hours keep counting past a day: 25:0:0 after twenty-five hours.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%lld:%lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

std::string Tavolo::numero(double valore) {
    long long n = std::llround(valore);
    char buf[32];
    std::snprintf(buf, sizeof buf, n < 0 ? "%lld" : " %lld", n);
    return buf;
}

}  // namespace velastro
