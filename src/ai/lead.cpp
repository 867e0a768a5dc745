// A computer player's lead: the declarer leads only from a suit its top cards command; a member
// of the pair first returns a suit its partner knocked on, may knock itself, and tells its
// partner with Volo or Striscio whether it holds more of the suit led.
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Scelta_Solo() {
    Blocco = 100;
    Ordinati = {};
    for (int s = 1; s <= 4; ++s)
        Ordinati[s] = static_cast<int16_t>(Cè(Turno, s, 1) + Cè(Turno, s, 2) + Cè(Turno, s, 3));

    int scelto = 0;
    bool fermo = false;
    for (int S = 1; S <= 4 && scelto == 0 && !fermo; ++S) {
        Seme_Uscito = S;
        if (Quante(S) == 0) continue;
        auto tiene = [&](int v) { return Cè(Turno, S, v) == 1; };
        auto uscita = [&](int v) { return Carta_Uscita(v, S); };
        auto nel_monte = [&](int v) { return sta_nel_Monte(S, v) == 1; };  // v is a copy
        // The Re is safe when it is out of the other hands: in this hand or in the talon.
        const bool re_sicuro = tiene(10) || nel_monte(10);
        bool prendi = false;
        switch (Ordinati[S]) {
            case 0:
                // A suit without a top card ends the search: nothing is led by choice.
                fermo = true;
                break;
            case 3:
                prendi = tiene(10) || uscita(10) || nel_monte(10);
                break;
            case 2: {
                int manca = 1;  // the top card not held
                if (!tiene(3)) manca = 3;
                else if (!tiene(2)) manca = 2;
                prendi = (uscita(manca) && re_sicuro) || uscita(10);
                break;
            }
            case 1:
                prendi = (tiene(1) && uscita(2) && uscita(3)) || (tiene(2) && uscita(1) && uscita(3)) ||
                         (tiene(3) && uscita(1) && uscita(2));
                break;
            default:
                break;
        }
        if (prendi) scelto = S;
    }

    if (scelto != 0) {
        Seme_Uscito = scelto;
        Scelgo_la_Maggiore(scelto);
    } else {
        Seme_Uscito = 5;
        Scelta = 0;
    }
}

void Tavolo::Scelta_Coppia() {
    Blocco = 100;
    Scelta = 0;
    Ordinati = {};

    int scelto = 0;
    if (Seme_Busso != 0) {
        // The partner knocked on this suit: return it with the strongest card held.
        scelto = Seme_Busso;
        Scelgo_la_Maggiore(scelto);
        Seme_Busso = 0;
    } else {
        for (int s = 1; s <= 4; ++s)
            if (Quante(s) >= 1)
                Ordinati[s] = static_cast<int16_t>(Cè(Turno, s, 1) + Cè(Turno, s, 2) + Cè(Turno, s, 3));

        bool fermo = false;
        for (int S = 1; S <= 4 && scelto == 0 && !fermo; ++S) {
            Seme_Uscito = S;
            auto tiene = [&](int v) { return Cè(Turno, S, v) == 1; };
            auto uscita = [&](int v) { return Carta_Uscita(v, S); };
            enum { Niente, Forte, Debole } gioca = Niente;
            bool bussa = false;
            switch (Ordinati[S]) {
                case 0:
                    // No top card here, or a void suit: the search ends without a choice.
                    fermo = true;
                    break;
                case 3:
                    if (tiene(10) || uscita(10)) gioca = Forte;
                    break;
                case 2:
                    if (tiene(1) && tiene(2)) {
                        if (uscita(3) && uscita(10)) gioca = Forte;
                        else if (Quante(S) > 2) {
                            // Asso and Due without the Tre: lead low and knock, asking the
                            // partner to play its best and return the suit.
                            gioca = Debole;
                            bussa = true;
                        }
                    } else if (tiene(1) && tiene(3)) {
                        if (uscita(2)) gioca = Forte;
                        else if (Quante(S) > 2) gioca = Debole;
                    } else if (uscita(1)) {
                        gioca = Quante(S) <= 2 ? Debole : Forte;
                    }
                    break;
                case 1:
                    if ((tiene(1) && uscita(2) && uscita(3)) || (tiene(2) && uscita(1) && uscita(3)) ||
                        (tiene(3) && uscita(1) && uscita(2)))
                        gioca = Forte;
                    break;
                default:
                    break;
            }
            if (gioca == Niente) continue;
            scelto = S;
            if (gioca == Forte) Scelgo_la_Maggiore(S);
            else Scelgo_la_minore(S);
            if (bussa) Segnale[Turno] = 2;
        }
    }

    if (scelto == 0) {
        Seme_Uscito = 5;
        Scelta = 0;
        return;
    }
    Seme_Uscito = scelto;
    // Counted before the card leaves the hand: Volo on the last card of the suit.
    if (Segnale[Turno] == 0) {
        const int n = Quante(scelto);
        if (n == 1) Segnale[Turno] = 1;
        else if (n > 1) Segnale[Turno] = 3;
    }
}

}  // namespace velastro
