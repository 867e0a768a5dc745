// A computer player's declaration, from its hand: the top cards and the length of its best suit,
// and for a Solo the Re of that suit lying in the talon.
#include "ai/decisioni.h"

namespace velastro::ai {

int desiderio(const Vista& v) {
    std::array<int, 5> alte{};  // [1..4] top cards held in each suit, when two or three
    for (int s = 1; s <= 4; ++s) {
        const int t = ce(v, s, 1) + ce(v, s, 2) + ce(v, s, 3);
        alte[static_cast<size_t>(s)] = t >= 2 ? t : 0;
    }
    int migliore = 0, seme = 0;
    for (int s = 1; s <= 4; ++s)
        if (alte[static_cast<size_t>(s)] * quante(v, s) > migliore) {
            migliore = alte[static_cast<size_t>(s)] * quante(v, s);
            seme = s;
        }
    if (migliore == 8 || migliore == 9) return regole::DICH_CHIAMO;
    if (migliore == 12) return seme == 3 ? regole::DICH_CHIAMO : regole::DICH_PASSO;
    if (migliore >= 13 && alte[static_cast<size_t>(seme)] == 3) {
        if (ce(v, seme, 10)) return regole::DICH_SOLISSIMO;
        if (nel_monte(v, Codice(seme, 10))) return regole::DICH_SOLO;
        return regole::DICH_CHIAMO;
    }
    return regole::DICH_PASSO;
}

int dichiarazione(const Vista& v) {
    const int d = desiderio(v);
    // After a declaration a computer player never passes, repeats or undercuts: it says Buono.
    if (v.dichiarazione >= regole::DICH_CHIAMO && d <= v.dichiarazione) return regole::DICH_BUONO;
    return d;
}

}  // namespace velastro::ai
