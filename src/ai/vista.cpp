// A seat's view of a hand, and the questions on it.
#include "ai/vista.h"

namespace velastro::ai {

Vista vista(const regole::Mano& m, int giocatore) {
    Vista v;
    // Only this seat's own row of hands and holding maps is taken; the other fields are table
    // state that is the same for every seat.
    const auto g = static_cast<size_t>(giocatore);
    v.io = giocatore;
    v.mano = m.carte_in_mano[g];
    v.mappa = m.mappa[g];
    v.giocate = m.giocate;
    v.monte = m.monte;
    v.tavolo = m.carte_tavolo;
    v.segnale = m.segnale;
    v.di_mano = m.di_mano;
    v.dichiarante = m.dichiarante;
    v.dichiarazione = m.dichiarazione;
    v.coppia = m.coppia;
    v.seme_busso = m.seme_busso;
    v.carte_giocate = m.carte_giocate;
    v.carta_chiamata = m.carta_chiamata;
    v.detentore_chiamata = m.detentore_chiamata;
    return v;
}

bool nel_monte(const Vista& v, int carta) {
    // Every entry of the talon is scanned, so its order does not matter.
    for (uint8_t c : v.monte)
        if (c == carta) return true;
    return false;
}

bool vincente(const Vista& v, int carta) {
    const int forza = Forza[static_cast<size_t>(ValCarta(carta))];
    // A card loses only to a strictly stronger value on the table, and the seat's own table slot
    // is skipped; suits are not compared.
    for (int i = 1; i <= 3; ++i)
        if (i != v.io && forza < Forza[static_cast<size_t>(ValCarta(v.tavolo[static_cast<size_t>(i)]))]) return false;
    return true;
}

int trova(const Vista& v, int carta, int n) {
    // A code outside 1 to NUM_CARTE is never searched and gives 0.
    if (carta < 1 || carta > NUM_CARTE) return 0;
    // `n` is capped at SLOT_MANO - 1, the last slot, and slot 0 is never searched; with n = 0
    // nothing is searched.
    const int fino = n < regole::SLOT_MANO ? n : regole::SLOT_MANO - 1;
    for (int s = 1; s <= fino; ++s)
        if (v.mano[static_cast<size_t>(s)] == carta) return s;
    return 0;
}

}  // namespace velastro::ai
