// A computer player's lead: the declarer leads only from a suit its top cards command; a member
// of the pair first returns a suit its partner knocked on, may knock itself, and tells its
// partner with Volo or Striscio whether it holds more of the suit led.
#include "ai/decisioni.h"

namespace velastro::ai {

namespace {
// How many of Asso, Due and Tre of a suit the seat holds.
int alte(const Vista& v, int seme) { return ce(v, seme, 1) + ce(v, seme, 2) + ce(v, seme, 3); }

// Volo on the last card of the suit, Striscio when more remain (counted before the card leaves).
int segnale_del_seme(const Vista& v, int seme, int segnale) {
    const int n = quante(v, seme);
    if (n == 1) return regole::SEGNALE_VOLO;
    if (n > 1) return regole::SEGNALE_STRISCIO;
    return segnale;
}
}  // namespace

Giocata guida_solo(const Vista& v) {
    Giocata g{0, v.segnale[static_cast<size_t>(v.io)], 0, v.seme_busso};
    int scelto = 0;
    bool fermo = false;
    for (int S = 1; S <= 4 && scelto == 0 && !fermo; ++S) {
        if (quante(v, S) == 0) continue;
        auto tiene = [&](int val) { return ce(v, S, val); };
        auto giocata = [&](int val) { return uscita(v, val, S); };
        auto in_monte = [&](int val) { return nel_monte(v, Codice(S, val)); };
        // The Re is safe when it is out of the other hands: in this hand or in the talon.
        const bool re_sicuro = tiene(10) || in_monte(10);
        bool prendi = false;
        switch (alte(v, S)) {
            case 0:
                // A suit without a top card ends the search: nothing is led by choice.
                fermo = true;
                break;
            case 3:
                prendi = tiene(10) || giocata(10) || in_monte(10);
                break;
            case 2: {
                int manca = 1;  // the top card not held
                if (!tiene(3)) manca = 3;
                else if (!tiene(2)) manca = 2;
                prendi = (giocata(manca) && re_sicuro) || giocata(10);
                break;
            }
            case 1:
                prendi = (tiene(1) && giocata(2) && giocata(3)) || (tiene(2) && giocata(1) && giocata(3)) ||
                         (tiene(3) && giocata(1) && giocata(2));
                break;
            default:
                break;
        }
        if (prendi) scelto = S;
    }
    if (scelto != 0) {
        g.seme = scelto;
        g.carta = la_maggiore(v, scelto);
    }
    return g;
}

Giocata guida_coppia(const Vista& v) {
    Giocata g{0, v.segnale[static_cast<size_t>(v.io)], 0, v.seme_busso};
    int scelto = 0;
    if (v.seme_busso != 0) {
        // The partner knocked on this suit: return it with the strongest card held.
        scelto = v.seme_busso;
        g.carta = la_maggiore(v, scelto);
        g.seme_busso = 0;
    } else {
        bool fermo = false;
        for (int S = 1; S <= 4 && scelto == 0 && !fermo; ++S) {
            auto tiene = [&](int val) { return ce(v, S, val); };
            auto giocata = [&](int val) { return uscita(v, val, S); };
            enum { Niente, Forte, Debole } gioca = Niente;
            bool bussa = false;
            switch (quante(v, S) >= 1 ? alte(v, S) : 0) {
                case 0:
                    // No top card here, or a void suit: the search ends without a choice.
                    fermo = true;
                    break;
                case 3:
                    if (tiene(10) || giocata(10)) gioca = Forte;
                    break;
                case 2:
                    if (tiene(1) && tiene(2)) {
                        if (giocata(3) && giocata(10)) gioca = Forte;
                        else if (quante(v, S) > 2) {
                            // Asso and Due without the Tre: lead low and knock, asking the
                            // partner to play its best and return the suit.
                            gioca = Debole;
                            bussa = true;
                        }
                    } else if (tiene(1) && tiene(3)) {
                        if (giocata(2)) gioca = Forte;
                        else if (quante(v, S) > 2) gioca = Debole;
                    } else if (giocata(1)) {
                        gioca = quante(v, S) <= 2 ? Debole : Forte;
                    }
                    break;
                case 1:
                    if ((tiene(1) && giocata(2) && giocata(3)) || (tiene(2) && giocata(1) && giocata(3)) ||
                        (tiene(3) && giocata(1) && giocata(2)))
                        gioca = Forte;
                    break;
                default:
                    break;
            }
            if (gioca == Niente) continue;
            scelto = S;
            g.carta = gioca == Forte ? la_maggiore(v, S) : la_minore(v, S);
            if (bussa) g.segnale = regole::SEGNALE_BUSSO;
        }
    }
    if (scelto == 0) return g;
    g.seme = scelto;
    if (g.segnale == regole::SEGNALE_NESSUNO) g.segnale = segnale_del_seme(v, scelto, g.segnale);
    return g;
}

}  // namespace velastro::ai
