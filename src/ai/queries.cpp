// The small questions every decision of the computer players is built from. They trust the
// holding maps, never the hands.
#include "table/tavolo.h"

namespace velastro {

// Counts the suit's cards for the seat whose turn it is, taken from the holding map rather than
// from the hand.
int Tavolo::Quante(int seme) { return Mappa_Semi.quante(Turno, seme); }

// Returns 1 or 0, so that callers can add the answers for several values.
int Tavolo::Cè(int giocatore, int seme, int valore) { return Mappa_Semi.ha(giocatore, seme, valore) ? 1 : 0; }

int Tavolo::sta_nel_Monte(int seme, int& valore) {
    // On return `valore` holds the card's code, not the value passed in; the talon is slots 37 to
    // 40 of `Mazzo`.
    valore = Codice(seme, valore);
    for (int i = 37; i <= 40; ++i)
        if (Mazzo[i] == valore) return 1;
    return 0;
}

bool Tavolo::Carta_Uscita(int valore, int seme) {
    // A played card stays in its slot as its code plus GIOCATA, so slots 1 to 12 of all three
    // hands are searched for that sum.
    const int giocata = Codice(seme, valore) + GIOCATA;
    for (int p = 1; p <= 3; ++p)
        for (int s = 1; s <= 12; ++s)
            if (Carte_In_Mano[p][s] >= GIOCATA && Carte_In_Mano[p][s] == giocata) return true;
    return false;
}

bool Tavolo::Vincente(int codice) {
    bool vince = true;
    for (int i = 1; i <= 3; ++i)
        if (i != Turno && Forza[ValCarta(codice)] < Forza[ValCarta(Carte_Tavolo[i])]) vince = false;
    return vince;
}

int Tavolo::Trovo_Carta(int giocatore, int valore, int seme, int n) const {
    const int c = Codice(seme, valore);
    for (int s = 1; s <= n; ++s) {
        const int v = Carte_In_Mano[giocatore][s];
        // Returns the slot number, from 1 to n, or 0 when the card is not among them.
        if (v <= GIOCATA && v == c) return s;
    }
    return 0;
}

}  // namespace velastro
