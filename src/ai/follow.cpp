// A computer player's answer to the card led: the declarer wins the trick when a card of the
// suit does it, else plays low; a member of the pair answers its partner's knock with its best
// card, plays high only to capture an Asso, and signals whether more of the suit remain.
#include "ai/decisioni.h"

namespace velastro::ai {

Giocata risposta_solo(const Vista& v, Sorte& sorte) {
    const int S = Seme(v.tavolo[static_cast<size_t>(v.di_mano)]);
    Giocata g{0, v.segnale[static_cast<size_t>(v.io)], S, v.seme_busso};
    if (quante(v, S) == 0) {
        g.carta = una_minore(v, 12, sorte);
        return g;
    }
    // The first card of the suit, in slot order, that no table card outranks.
    for (int slot = 1; slot <= 12; ++slot) {
        const int c = v.mano[static_cast<size_t>(slot)];
        if (c >= 1 && c < GIOCATA && Seme(c) == S && vincente(v, c)) {
            g.carta = c;
            return g;
        }
    }
    g.carta = la_minore(v, S);
    return g;
}

Giocata risposta_coppia(const Vista& v, Sorte& sorte) {
    const int P = v.coppia[1] == v.io ? v.coppia[2] : v.coppia[1];
    const int S = Seme(v.tavolo[static_cast<size_t>(v.di_mano)]);
    Giocata g{0, v.segnale[static_cast<size_t>(v.io)], S, v.seme_busso};
    const int del_dichiarante = v.tavolo[static_cast<size_t>(v.dichiarante)];
    const int del_compagno = v.tavolo[static_cast<size_t>(P)];
    // An Asso (of any suit) put down by the declarer or the partner, and a Due or Tre of the suit
    // led in this hand: the trick is worth taking high, and nothing is to be returned.
    const bool asso_sul_tavolo = ValCarta(del_dichiarante) == 1 || ValCarta(del_compagno) == 1;
    const bool cattura = asso_sul_tavolo && (ce(v, S, 2) || ce(v, S, 3));
    // Volo on the last card of the suit, Striscio when more remain.
    auto segnala = [&] {
        const int n = quante(v, S);
        if (n == 1) g.segnale = regole::SEGNALE_VOLO;
        else if (n > 1) g.segnale = regole::SEGNALE_STRISCIO;
    };

    if (v.segnale[static_cast<size_t>(P)] == regole::SEGNALE_BUSSO) {
        // The partner knocked: play the best card of the suit and return the suit later.
        g.carta = la_maggiore(v, S);
        g.seme_busso = S;
        segnala();
        if (cattura) g.seme_busso = 0;
        return g;
    }

    if (quante(v, S) == 0) {
        if (del_dichiarante == 0 || del_compagno == 0) {
            g.carta = una_minore(v, 12, sorte);
        } else if (Forza[static_cast<size_t>(ValCarta(del_compagno))] >
                   Forza[static_cast<size_t>(ValCarta(del_dichiarante))]) {
            // The partner's card outranks the declarer's: looks in the suit led, finds nothing,
            // and leaves the card to the draw.
            g.carta = una_maggiore(v, S);
        } else {
            g.carta = una_minore(v, 12, sorte);
        }
        return g;
    }

    segnala();
    if (cattura) {
        g.carta = la_maggiore(v, S);
        g.seme_busso = 0;
        return g;
    }
    g.carta = la_minore(v, S);
    return g;
}

}  // namespace velastro::ai
