// The standings after a hand: who won the hand, and whether somebody has won the match.
#include <cmath>

#include "table/tavolo.h"

namespace velastro {

namespace {
// Bubble sort of positions 1..3, highest first, with appoggio moved in step; the strict < keeps
// equal scores in player order.
void ordina(std::array<int16_t, 5>& ordinati, std::array<int16_t, 41>& appoggio) {
    bool scambio;
    do {
        scambio = false;
        for (int i = 2; i <= 3; ++i)
            if (ordinati[i - 1] < ordinati[i]) {
                std::swap(ordinati[i - 1], ordinati[i]);
                std::swap(appoggio[i - 1], appoggio[i]);
                scambio = true;
            }
    } while (scambio);
}
}  // namespace

void Tavolo::Ord_Punteggio() {
    for (int p = 1; p <= 3; ++p) {
        Ordinati[p] = static_cast<int16_t>(std::lround(Punti_Mano(p, Numero_Mano)));
        Appoggio[p] = static_cast<int16_t>(p);
    }
    ordina(Ordinati, Appoggio);
}

void Tavolo::Ord_Totali() {
    for (int p = 1; p <= 3; ++p) {
        Ordinati[p] = Totale[p];
        Appoggio[p] = static_cast<int16_t>(p);
    }
    ordina(Ordinati, Appoggio);
}

void Tavolo::classifica_mano() {
    Ord_Punteggio();
    // A hand winner is named only when strictly ahead of the second and at 6 or more.
    if (Ordinati[1] != Ordinati[2] && Ordinati[1] >= 6) messaggio(Nome_Giocatore[Appoggio[1]] + Messaggio[12]);
}

void Tavolo::classifica_partita() {
    Ord_Totali();
    const int t = Ordinati[1];
    // At 21 or more, a shared lead gives the tie message, while a sole leader wins the match and
    // is named after HOL's text when that text is not empty.
    if (t >= 21 && Ordinati[2] == t) {
        messaggio(Messaggio[15]);
    } else if (t >= 21) {
        std::string testo = HOL.Text;
        if (!testo.empty()) testo += " e ";
        messaggio(testo + Nome_Giocatore[Appoggio[1]] + Messaggio[14]);
        voce("menu_NewGame")->Enabled = true;
        voce("continue")->Enabled = false;
        partita_vinta = true;
    }
}

}  // namespace velastro
