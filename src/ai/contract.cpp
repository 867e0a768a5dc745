// The computer declarer's contract: the card it calls, its exchange with the talon and the card
// it gives back to the called card's holder.
#include <stdexcept>

#include "ai/decisioni.h"

namespace velastro::ai {

int chiamata(const Vista& v) {
    // The first suit in which the declarer holds one or two of Asso, Due, Tre names the first of
    // them it lacks.
    for (int s = 1; s <= 4; ++s) {
        const int alte = ce(v, s, 1) + ce(v, s, 2) + ce(v, s, 3);
        if (alte == 1 || alte == 2)
            for (int val = 1; val <= 3; ++val)
                if (!ce(v, s, val)) return Codice(s, val);
    }
    // Otherwise the Tre di Denari; a declarer holding it calls the first top card it lacks, so
    // that somebody else (or the talon) really holds the card called.
    if (!ce(v, 1, 3)) return Codice(1, 3);
    for (int s = 1; s <= 4; ++s)
        for (int val = 1; val <= 3; ++val)
            if (!ce(v, s, val)) return Codice(s, val);
    return 0;
}

regole::Azione scambio(const Vista& v, Sorte& sorte) {
    regole::Azione a = regole::Azione::scambia();
    // The declarer's hand, map and the talon as the exchange goes on.
    Vista w = v;
    const int C = v.carta_chiamata;
    // With the talon in the hand the declarer looks over its cards and four more slots.
    int n = v.detentore_chiamata != 0 ? 17 : 16;

    // Takes talon card i, putting back in its place the card the seat would give away among
    // slots 1..n. A card taken is not entered in the map, so it is never given back; a card given
    // leaves the map at once.
    auto prendi = [&](size_t i) {
        const int c = w.monte[i];
        const int d = una_minore(w, n, sorte);
        if (d < 1 || d > NUM_CARTE) return;
        w.mappa &= ~regole::bit_carta(d);
        const int s = trova(w, d, n);
        if (s == 0) return;
        w.mano[static_cast<size_t>(s)] = static_cast<uint8_t>(c);
        w.monte[i] = static_cast<uint8_t>(d);
        // At most three takes in each pass (the second only after at most three in the first).
        if (a.coppie == regole::MAX_COPPIE) throw std::logic_error("an exchange of more than six pairs");
        a.coppia(c, d);
    };

    // First pass: the top cards and the called card.
    int prese = 0;
    for (size_t i = 0; i < 4; ++i) {
        const int c = w.monte[i];
        if (c != C && ValCarta(c) > 3) continue;
        ++prese;
        // Twelve slots while the called card lies in the talon, thirteen once it is in the hand.
        n = nel_monte(w, Codice(Seme(C), ValCarta(C))) ? 12 : 13;
        prendi(i);
    }
    // Second pass: the court cards of the called suit, a card put back just now included.
    if (prese < 4 && C != 0) {
        for (size_t i = 0; i < 4; ++i) {
            const int c = w.monte[i];
            if (c == C || ValCarta(c) <= 3) continue;
            if (Seme(c) == Seme(C) && ValCarta(c) >= 8) prendi(i);
        }
    }
    return a;
}

int restituzione(const Vista& v, Sorte& sorte) { return una_minore(v, 13, sorte); }

}  // namespace velastro::ai
