// A computer player's answer to the card led: the declarer wins the trick when a card of the
// suit does it, else plays low; a member of the pair answers its partner's knock with its best
// card, plays high only to capture an Asso, and signals whether more of the suit remain.
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Risposta_Solo() {
    Scelta = 0;
    const int S = Seme_Uscito = Seme(Carte_Tavolo[Di_Mano]);
    if (Quante(S) == 0) {
        int n = 12;
        Scelgo_una_minore(Turno, n);
        return;
    }
    // The first card of the suit, in slot order, that no table card outranks.
    for (int slot = 1; slot <= 12; ++slot) {
        const int c = Carte_In_Mano[Turno][slot];
        if (c >= 1 && c < GIOCATA && Seme(c) == S && Vincente(c)) {
            Scelta = slot;
            return;
        }
    }
    Scelgo_la_minore(S);
}

void Tavolo::Risposta_Coppia() {
    Scelta = 0;
    const int P = Coppia[1] == Turno ? Coppia[2] : Coppia[1];
    const int S = Seme_Uscito = Seme(Carte_Tavolo[Di_Mano]);
    // An Asso (of any suit) put down by the declarer or the partner, and a Due or Tre of the suit
    // led in this hand: the trick is worth taking high, and nothing is to be returned.
    const bool asso_sul_tavolo = ValCarta(Carte_Tavolo[Dichiarante]) == 1 || ValCarta(Carte_Tavolo[P]) == 1;
    const bool cattura = asso_sul_tavolo && (Cè(Turno, S, 2) == 1 || Cè(Turno, S, 3) == 1);
    auto segnala = [&] {
        const int n = Quante(S);
        if (n == 1) Segnale[Turno] = 1;
        else if (n > 1) Segnale[Turno] = 3;
    };

    if (Segnale[P] == 2) {
        // The partner knocked: play the best card of the suit and return the suit later.
        Scelgo_la_Maggiore(S);
        Seme_Busso = S;
        segnala();
        if (cattura) Seme_Busso = 0;
        return;
    }

    if (Quante(S) == 0) {
        int n = 12;
        if (Carte_Tavolo[Dichiarante] == 0 || Carte_Tavolo[P] == 0) {
            Scelgo_una_minore(Turno, n);
        } else if (Forza[ValCarta(Carte_Tavolo[P])] > Forza[ValCarta(Carte_Tavolo[Dichiarante])]) {
            // The partner's card outranks the declarer's: looks in the suit led, finds nothing,
            // and leaves the card to the trick loop's draw.
            Scelgo_una_Maggiore();
        } else {
            Scelgo_una_minore(Turno, n);
        }
        return;
    }

    Scelgo_la_Maggiore(S);
    segnala();
    if (cattura) {
        Seme_Busso = 0;
        return;
    }
    Scelgo_la_minore(S);
}

}  // namespace velastro
