// Placeholder contract stages until calling a card and the talon exchange are in: no card is
// called and the talon stays as dealt.
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Dec_CHIAMO() {
    Carta_Chiamata = 0;
    Detentore_Chiamata = 0;
}
void Tavolo::Dec_SOLO() {
    Carta_Chiamata = 0;
    Detentore_Chiamata = 0;
}
void Tavolo::Dec_SOLISSIMO() {
    Carta_Chiamata = 0;
    Detentore_Chiamata = 0;
}
void Tavolo::Tabella_MouseDown(int, double, double) {}
void Tavolo::Tabella_Click() { Text4.Visible = false; }
void Tavolo::Prendo_Monte() {}
void Tavolo::LblOK_Click() { OK_Scelto = true; }
void Tavolo::Cancella_Dorsoo(int giocatore, int n) {
    const float W = Larghezza_Carta, H = Altezza_Carta;
    const double x = giocatore == 3 ? 20 : 2 * Centro_X - H - 20;
    cancella(x, Centro_Y - 3 * W, x + H + 1, Centro_Y + n * W / 2);
    for (int i = 1; i <= n; ++i)
        if (Carte_In_Mano[giocatore][i] < GIOCATA) superficie.incolla(dorsoo.img, x, Centro_Y + (i - 7) * W / 2, H, W);
}
void Tavolo::Ridisegno_Monte() {}
void Tavolo::Scopro_Monte() {}
void Tavolo::Ricopro_Monte() {}
void Tavolo::Raggruppo_Monte() {}
void Tavolo::Riporto_Monte() {}

}  // namespace velastro
