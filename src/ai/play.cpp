// The whole choice of a computer player's card in a trick, with the fallbacks that make sure a
// card is played: the one card left in the last trick, a card given away when the lead chose
// none, and the draw.
#include "ai/decisioni.h"

namespace velastro::ai {

int a_caso(const Vista& v, bool segue, Sorte& sorte) {
    // The cards that may be played: those of the suit led when the seat holds any.
    const Carte ammesse = regole::legali(v.mappa, segue ? v.tavolo[static_cast<size_t>(v.di_mano)] : 0);
    // Bounded so that a hand with nothing left to play can never spin forever.
    for (int tentativo = 0; tentativo < 100000; ++tentativo) {
        const int s = static_cast<int>(sorte.uniforme() * 12) + 1;
        const int c = v.mano[static_cast<size_t>(s)];
        if (c >= GIOCATA || c < 1) continue;
        if ((ammesse & regole::bit_carta(c)) == 0) continue;
        if (ValCarta(c) >= 4) return c;
        // A top card only from a suit that holds nothing but top cards.
        const int t = Seme(c);
        if (quante(v, t) <= ce(v, t, 1) + ce(v, t, 2) + ce(v, t, 3)) return c;
    }
    // The draws above always succeed with a consistent hand; as a last resort the first legal
    // unplayed card.
    for (int s = 1; s <= 12; ++s) {
        const int c = v.mano[static_cast<size_t>(s)];
        if (c >= 1 && c < GIOCATA && (ammesse & regole::bit_carta(c)) != 0) return c;
    }
    return 0;
}

Giocata gioca(const Vista& v, Sorte& sorte) {
    const bool guida = v.io == v.di_mano;
    Giocata g;
    if (guida) {
        g = v.io == v.dichiarante ? guida_solo(v) : guida_coppia(v);
        if (v.carte_giocate >= 33) {
            // The last trick: the one card left, whatever was chosen.
            for (int s = 1; s <= 12; ++s) {
                const int c = v.mano[static_cast<size_t>(s)];
                if (c >= 1 && c < GIOCATA) {
                    g.carta = c;
                    break;
                }
            }
        } else if (g.carta == 0) {
            g.carta = una_minore(v, 12, sorte);
        }
    } else {
        g = v.io == v.dichiarante ? risposta_solo(v, sorte) : risposta_coppia(v, sorte);
    }
    if (g.carta == 0) g.carta = a_caso(v, !guida, sorte);
    return g;
}

}  // namespace velastro::ai
