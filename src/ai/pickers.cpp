// The four pickers: each walks the values of a suit in its own order of preference and leaves
// the hand slot of the first card found in Scelta (0 when none).
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Scelgo_la_Maggiore(int seme) {
    Blocco = 100;
    Scelta = 0;
    if (Quante(seme) == 0) return;
    for (int v : {1, 2, 3, 10, 9, 8, 7, 6, 5, 4})
        if (Cè(Turno, seme, v) == 1) {
            Scelta = Trovo_Carta(Turno, v, seme, 12);
            return;
        }
}

void Tavolo::Scelgo_la_minore(int seme) {
    Scelta = 0;
    if (Quante(seme) == 0) return;
    for (int v : {4, 5, 6, 7, 8, 9, 10, 2, 3, 1})
        if (Cè(Turno, seme, v) == 1) {
            Scelta = Trovo_Carta(Turno, v, seme, 12);
            return;
        }
}

void Tavolo::Scelgo_una_Maggiore() {
    Blocco = 100;
    Scelta = 0;
    int valore = 3;
    for (int v : {10, 9, 8, 7, 6, 5, 4, 1, 2, 3})
        if (Cè(Turno, Seme_Uscito, v) == 1) {
            valore = v;
            break;
        }
    Scelta = Trovo_Carta(Turno, valore, Seme_Uscito, 12);
}

void Tavolo::Scelgo_una_minore(int giocatore, int& n) {
    // Pass k accepts a suit by the top cards (Asso, Due, Tre) the player holds in it.
    auto accetta = [&](int passata, int seme) {
        const bool asso = Cè(giocatore, seme, 1), due = Cè(giocatore, seme, 2), tre = Cè(giocatore, seme, 3);
        switch (passata) {
            case 1: return !asso && !due && !tre;
            case 2: return !asso && !tre;
            case 3: return !asso && !due;
            case 4: return !due && !tre;
            case 5: return !asso;
            case 6: return !due;
            case 7: return !tre;
            default: return true;
        }
    };
    int seme = 0, valore = 0;
    for (int passata = 1; passata <= 8 && !valore; ++passata)
        for (int s = 1; s <= 4 && !valore; ++s) {
            if (!accetta(passata, s)) continue;
            for (int v = 4; v <= 10; ++v)
                if (Cè(giocatore, s, v) == 1) {
                    seme = s;
                    valore = v;
                    break;
                }
        }
    for (int s = 1; s <= 4 && !valore; ++s)
        for (int v : {2, 3, 1})
            if (Cè(giocatore, s, v) == 1) {
                seme = s;
                valore = v;
                break;
            }
    // Only the slots a hand has: 12 in play, 13 while the declarer holds the called card.
    const int slot_max = static_cast<int>(Carte_In_Mano[giocatore].size()) - 1;
    const int m = n < 0 ? 0 : (n > slot_max ? slot_max : n);
    Scelta = valore ? Trovo_Carta(giocatore, valore, seme, m) : 0;
    if (Scelta == 0 && m > 0) {
        // The map shows no card: draw a slot. Bounded, and then any unplayed card, so that a
        // hand without a card of value 4 or more never spins forever.
        semina_dall_orologio();
        for (int tentativo = 0; tentativo < 10000 && Scelta == 0; ++tentativo) {
            const int s = static_cast<int>(m * caso.uniforme()) + 1;
            const int c = Carte_In_Mano[giocatore][s];
            if (c >= 1 && c < GIOCATA && ValCarta(c) >= 4) Scelta = s;
        }
        for (int s = 1; s <= m && Scelta == 0; ++s) {
            const int c = Carte_In_Mano[giocatore][s];
            if (c >= 1 && c < GIOCATA) Scelta = s;
        }
    }
    Carta_Cliccata = Scelta ? Carte_In_Mano[giocatore][Scelta] : 0;
}

}  // namespace velastro
