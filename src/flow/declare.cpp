// One declaration turn: the speaker's bubble opens at its seat and shows the declaration; the
// person's choice comes from the list, checked; a computer player's from its hand.
#include "ai/decisioni.h"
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

void Tavolo::Decido_Dichiarazione() {
    int codice = 0;
    if (Turno == 1) {
        // The list comes back for as long as the choice may not follow the declarations so far.
        do {
            List1.Left = Centro_X + 4 * Larghezza_Carta;
            List1.Top = 2 * Centro_Y - Altezza_Carta - 20;
            while (List1.Left != PARCHEGGIO) pompa(Attesa::Dichiarazione);
            codice = List1.ListIndex + 1;
        } while (!regole::dichiarazione_ammessa(Dichiarazione, codice));
    } else {
        codice = ai::dichiarazione(vista(Turno));
    }
    // The declaration is recorded; a higher one makes its speaker the declarer.
    regole::Mano m = modello(regole::Fase::Dichiarazioni);
    regole::dichiara(m, codice);
    storia.azioni.push_back(regole::Azione::dichiara(codice));
    Dichiarazioni[Turno] = m.dichiarazioni[static_cast<size_t>(Turno)];
    Dichiarazione = m.dichiarazione;
    Dichiarante = m.dichiarante;
    TxtPlayer[Turno].imposta(Nome_Dichiarazione[Dichiarazioni[Turno] - 1]);
}

void Tavolo::List1_MouseDown(int indice) {
    if (indice >= 0 && indice < static_cast<int>(List1.voci.size())) List1.ListIndex = indice;
    List1.Left = PARCHEGGIO;
}

}  // namespace velastro
