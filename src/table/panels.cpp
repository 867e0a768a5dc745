// The panels along the top edge: the clock, the time played and the dancing figure.
#include <charconv>
#include <cmath>

#include "table/tavolo.h"

namespace velastro {

// Shows all 13 frames only when Musica is set, Stato_Musica is off, Text2 and cornice are hidden
// and Fase is not FASE_FERMA; otherwise it hides them all. Returns whether the frames are shown.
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
    // Cycles 1..13: after frame 13 the counter wraps to 0 and is bumped to 1, and each tick raises
    // the new frame above the others.
    if (fotogramma_ondrina == 13) fotogramma_ondrina = 0;
    ++fotogramma_ondrina;
    in_primo_piano(Ondrina[fotogramma_ondrina]);
}

void Tavolo::Timer3_Timer() {
    // Clearing the pending time stops scrivi_pannelli from later overwriting this fresher row with
    // an older tick's.
    orologio_in_sospeso_ = -1;
    TxtOrologio.imposta("sono le " + driver->ora_del_giorno());
}

void Tavolo::Timer4_Timer() {
    tempo_in_sospeso_ = -1;
    txtTime.imposta(tempo_giocato(driver->adesso() - Inizio_Sessione));
}

void Tavolo::orologio_alle(double ms) {
    orologio_in_sospeso_ = -1;
    TxtOrologio.imposta("sono le " + driver->ora_del_giorno_alle(ms));
}

void Tavolo::tempo_giocato_alle(double ms) {
    tempo_in_sospeso_ = -1;
    txtTime.imposta(tempo_giocato(ms - Inizio_Sessione));
}

void Tavolo::scrivi_pannelli() {
    if (orologio_in_sospeso_ >= 0) orologio_alle(orologio_in_sospeso_);
    if (tempo_in_sospeso_ >= 0) tempo_giocato_alle(tempo_in_sospeso_);
}

namespace {
// Decimal digits of n >= 0 appended to `out`.
void cifre(std::string& out, long long n) {
    char buf[24];
    const auto fine = std::to_chars(buf, buf + sizeof buf, n).ptr;
    out.append(buf, fine);
}
}  // namespace

std::string Tavolo::tempo_giocato(double ms) {
    // Whole seconds, truncated; zero or negative ms gives 0. For example, 3725400 ms gives s =
    // 3725, written unpadded as "1:2:5".
    long long s = ms > 0 ? static_cast<long long>(ms / 1000) : 0;
    // Hours keep counting past a day: 25:0:0 after twenty-five hours.
    std::string out;
    cifre(out, s / 3600);
    out += ':';
    cifre(out, s / 60 % 60);
    out += ':';
    cifre(out, s % 60);
    return out;
}

std::string Tavolo::numero(double valore) {
    // llround rounds halves away from zero: 2.5 gives " 3", -1.4 gives "-1", and 0 gives " 0".
    const long long n = std::llround(valore);
    std::string out(n < 0 ? "" : " ");
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
    return out;
}

}  // namespace velastro
