// One declaration turn: the speaker's bubble opens at its seat and shows the declaration.
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Dichiaro() {
    const float W = Larghezza_Carta, H = Altezza_Carta;
    Tabella.Left = TxtPlayer[1].Width + Centro_X;
    Tabella.Top = 2 * Centro_Y - 2 * H - 5;
    TextBox& bolla = TxtPlayer[Turno];
    switch (Turno) {
        case 2:
            bolla.Left = Centro_X + 2.7 * W;
            bolla.Top = Centro_Y - 70;
            break;
        case 3:
            bolla.Left = Centro_X - 3.8 * W;
            bolla.Top = Centro_Y - 70;
            break;
        default:
            bolla.Left = Centro_X - W / 2;
            bolla.Top = 2 * Centro_Y - 1.8 * H;
    }
    const double w = bolla.Width;
    bolla.Width = 0;
    bolla.Visible = true;
    for (int i = 0; i < 100; ++i) {
        bolla.Width += w / 100;
        passo(2);
    }
    bolla.Width = w;
    ritardo(2);
    LblOK.Left = TxtPlayer[1].Left + TxtPlayer[1].Width + 10;
    LblOK.Top = TxtPlayer[1].Top;
    ritardo(4);
    Decido_Dichiarazione();
    log(Evento("declare").n("player", Turno).n("code", Dichiarazioni[Turno]));
    ritardo(2);
}

void Tavolo::List1_MouseDown(int indice) {
    if (indice >= 0 && indice < static_cast<int>(List1.voci.size())) List1.ListIndex = indice;
    List1.Left = PARCHEGGIO;
}

}  // namespace velastro
