// A player's declaration: the person's choice from the list, checked; the computer's from its hand.
#include "table/tavolo.h"

namespace velastro {

int Tavolo::valuta_dichiarazione(int giocatore) {
    const int turno = Turno;
    Turno = giocatore;
    for (int s = 1; s <= 4; ++s) {
        const int t = Cè(giocatore, s, 1) + Cè(giocatore, s, 2) + Cè(giocatore, s, 3);
        Ordinati[s] = static_cast<int16_t>(t >= 2 ? t : 0);
    }
    int migliore = 0, seme = 0;
    for (int s = 1; s <= 4; ++s)
        if (Ordinati[s] * Quante(s) > migliore) {
            migliore = Ordinati[s] * Quante(s);
            seme = s;
        }
    Seme_Uscito = seme;
    int d = 1;
    if (migliore == 8 || migliore == 9) {
        d = 3;
    } else if (migliore == 12) {
        d = seme == 3 ? 3 : 1;
    } else if (migliore >= 13 && Ordinati[seme] == 3) {
        int re = 10;
        if (Cè(giocatore, seme, 10) == 1) d = 5;
        else if (sta_nel_Monte(seme, re) == 1) d = 4;
        else d = 3;
    }
    Turno = turno;
    return d;
}

void Tavolo::Decido_Dichiarazione() {
    if (Turno == 1) {
        for (;;) {
            List1.Left = Centro_X + 4 * Larghezza_Carta;
            List1.Top = 2 * Centro_Y - Altezza_Carta - 20;
            while (List1.Left != PARCHEGGIO) pompa(Attesa::Dichiarazione);
            const int c = List1.ListIndex + 1;
            Dichiarazioni[1] = c;
            if (Dichiarazione <= 1 && c == 2) continue;
            if (Dichiarazione >= 3 && (c == 1 || c == Dichiarazione)) continue;
            if (Dichiarazione == 0) {
                Dichiarazione = c;
                Dichiarante = 1;
            } else if (Dichiarazione == 1) {
                if (c >= 3) {
                    Dichiarazione = c;
                    Dichiarante = 1;
                }
            } else if (c > Dichiarazione) {
                Dichiarazione = c;
                Dichiarante = 1;
            }
            break;
        }
    } else {
        const int d = valuta_dichiarazione(Turno);
        Dichiarazioni[Turno] = d;
        if (Dichiarazione == 0) {
            Dichiarazione = d;
            Dichiarante = Turno;
        } else if (Dichiarazione == 1) {
            if (d != 1) {
                Dichiarazione = d;
                Dichiarante = Turno;
            }
        } else if (d > Dichiarazione) {
            Dichiarazione = d;
            Dichiarante = Turno;
        } else {
            Dichiarazioni[Turno] = 2;
        }
    }
    TxtPlayer[Turno].imposta(Nome_Dichiarazione[Dichiarazioni[Turno] - 1]);
}

}  // namespace velastro
