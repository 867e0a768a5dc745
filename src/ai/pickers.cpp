// The four pickers: each walks the values of a suit in its own order of preference and gives the
// first card the seat holds, found in its slots (0 when none).
#include <initializer_list>

#include "ai/decisioni.h"

namespace velastro::ai {

namespace {
// The first value of `ordine` the map shows in `seme`, 0 if none.
int primo_valore(const Vista& v, int seme, std::initializer_list<int> ordine) {
    for (int valore : ordine)
        if (ce(v, seme, valore)) return valore;
    return 0;
}
// The card (seme, valore) when it is found unplayed among slots 1..12, else 0.
int nella_mano(const Vista& v, int seme, int valore) {
    const int c = Codice(seme, valore);
    return trova(v, c, 12) != 0 ? c : 0;
}
}  // namespace

int la_maggiore(const Vista& v, int seme) {
    if (quante(v, seme) == 0) return 0;
    const int valore = primo_valore(v, seme, {1, 2, 3, 10, 9, 8, 7, 6, 5, 4});
    return valore ? nella_mano(v, seme, valore) : 0;
}

int la_minore(const Vista& v, int seme) {
    if (quante(v, seme) == 0) return 0;
    const int valore = primo_valore(v, seme, {4, 5, 6, 7, 8, 9, 10, 2, 3, 1});
    return valore ? nella_mano(v, seme, valore) : 0;
}

int una_maggiore(const Vista& v, int seme) {
    // With nothing of the suit the Tre is looked for, and is not found.
    int valore = primo_valore(v, seme, {10, 9, 8, 7, 6, 5, 4, 1, 2, 3});
    if (valore == 0) valore = 3;
    return nella_mano(v, seme, valore);
}

int una_minore(const Vista& v, int n, Sorte& sorte) {
    // Pass k accepts a suit by the top cards (Asso, Due, Tre) the seat holds in it.
    auto accetta = [&](int passata, int seme) {
        const bool asso = ce(v, seme, 1), due = ce(v, seme, 2), tre = ce(v, seme, 3);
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
            for (int val = 4; val <= 10; ++val)
                if (ce(v, s, val)) {
                    seme = s;
                    valore = val;
                    break;
                }
        }
    for (int s = 1; s <= 4 && !valore; ++s)
        for (int val : {2, 3, 1})
            if (ce(v, s, val)) {
                seme = s;
                valore = val;
                break;
            }
    // Only the slots a hand has: 12 in play, 13 while the declarer holds the called card.
    const int m = n < 0 ? 0 : (n > regole::SLOT_MANO - 1 ? regole::SLOT_MANO - 1 : n);
    int scelta = valore ? trova(v, Codice(seme, valore), m) : 0;
    if (scelta == 0 && m > 0) {
        // The map shows no card: draw a slot. Bounded, and then any unplayed card, so that a
        // hand without a card of value 4 or more never spins forever.
        sorte.rinnova();
        for (int tentativo = 0; tentativo < 10000 && scelta == 0; ++tentativo) {
            const int s = static_cast<int>(m * sorte.uniforme()) + 1;
            const int c = v.mano[static_cast<size_t>(s)];
            if (c >= 1 && c < GIOCATA && ValCarta(c) >= 4) scelta = s;
        }
        for (int s = 1; s <= m && scelta == 0; ++s) {
            const int c = v.mano[static_cast<size_t>(s)];
            if (c >= 1 && c < GIOCATA) scelta = s;
        }
    }
    return scelta ? v.mano[static_cast<size_t>(scelta)] : 0;
}

}  // namespace velastro::ai
