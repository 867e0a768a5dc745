// The start of a contract and the called card: the declarer of "Chiamo" names an Asso, Due or
// Tre it lacks, its holder hands it over face up, and after the talon stage the declarer gives
// the holder another card back. "Solo" and "Solissimo" call nothing.
#include <cmath>

#include "ai/decisioni.h"
#include "table/tavolo.h"

namespace velastro {

namespace {
constexpr const char* PROMPT_TABELLA =
    "Scegli la carta da chiamare nella tabella che riporta i semi ed i valori delle carte";
}  // namespace

bool Tavolo::tiene(int giocatore, int codice, int n) const {
    if (codice < 1 || codice > NUM_CARTE) return false;
    for (int s = 1; s <= n; ++s)
        if (Carte_In_Mano[giocatore][s] == codice) return true;
    return false;
}

void Tavolo::libera_slot_extra() {
    // Slot 13 keeps a stale copy after the return of a card, and neither a replay nor a new
    // match clears the hands: empty the spare slots so that the talon stage sees only this deal.
    for (int p = 1; p <= 3; ++p)
        for (int s = 13; s <= 17; ++s) Carte_In_Mano[p][s] = 0;
}

int Tavolo::carta_da_chiamare(int giocatore) { return ai::chiamata(vista(giocatore)); }

void Tavolo::Dec_SOLO() {
    libera_slot_extra();
    Detentore_Chiamata = 0;
    Carta_Chiamata = 0;
}

void Tavolo::Dec_SOLISSIMO() {
    libera_slot_extra();
    Detentore_Chiamata = 0;
    Carta_Chiamata = 0;
}

void Tavolo::Dec_CHIAMO() {
    Carta_Chiamata = 0;
    Detentore_Chiamata = 0;
    libera_slot_extra();
    const int D = Dichiarante;
    if (D < 1 || D > 3) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;

    // A declarer holding all twelve Assi, Due and Tre has nothing to call: the contract goes on
    // without a called card.
    bool manca = false;
    for (int s = 1; s <= 4 && !manca; ++s)
        for (int v = 1; v <= 3 && !manca; ++v) manca = !tiene(D, Codice(s, v), 12);
    if (!manca) {
        messaggio(Nome_Giocatore[D] + " ha tutti gli Assi, i Due e i Tre: nessuna carta da chiamare");
        log(Evento("call").n("declarer", D).n("card", 0).n("holder", 0));
        return;
    }

    auto nel_monte = [&](int c) {
        for (int i = 37; i <= 40; ++i)
            if (Mazzo[i] == c) return true;
        return false;
    };
    auto slot_di = [&](int p, int c) {
        for (int s = 1; s <= 12; ++s)
            if (Carte_In_Mano[p][s] == c) return s;
        return 0;
    };

    if (D == 1) {
        Tabella.Visible = true;
        in_primo_piano(Tabella);
        messaggio(PROMPT_TABELLA);
        for (;;) {
            Carta_Chiamata = 0;
            while (Carta_Chiamata == 0) pompa(Attesa::Chiamata);
            if (!tiene(1, Carta_Chiamata, 12)) break;
            bip();
        }
        const int C = Carta_Chiamata;
        Picture& p = carta[C];
        const double x0 = TxtPlayer[1].Left + TxtPlayer[1].Width / 2 - W / 4;
        const double y0 = 2 * Centro_Y - 2 * H - 20;
        superficie.incolla(p.img, x0, y0, W / 2, H / 2);
        Tabella.Visible = false;
        if (nel_monte(C)) {
            Detentore_Chiamata = 0;
            messaggio(Messaggio[4]);
            ritardo(20);
            cancella(x0, y0, x0 + W / 2, y0 + H / 2);
        } else {
            for (int P = 2; P <= 3; ++P) {
                const int j = slot_di(P, C);
                if (j == 0) continue;
                ritardo(3);
                suona(0);
                Detentore_Chiamata = P;
                p.Left = P == 2 ? Centro_X + 80 : Centro_X - 80;
                p.Top = Centro_Y - H / 2;
                in_primo_piano(p);
                // The holder's slot stays empty until the returned card fills it.
                Carte_In_Mano[P][j] = GIOCATA;
                Cancella_Dorsoo(P, 12);
                ritardo(6);
                cancella(x0, y0, x0 + W / 2, y0 + H / 2);
                ritardo(2);
                Carta_Cliccata = C;
                const double centro = Centro_X - W / 2;
                spingi(EOcarta, P == 2 ? -1 : 1, [&] { return std::abs(p.Left - centro) <= 3; });
                const double basso = TxtPlayer[1].Top - H - 20;
                spingi(NScarta, 1, [&] { return p.Top >= basso; });
                ritardo(4);
                p.Left = Centro_X + 3 * W;
                p.Top = 2 * Centro_Y - H - 20;
                Carte_In_Mano[1][13] = C;
                OrdMieCarte(1, 13);
                break;
            }
        }
        Mappa_Semi.segna(1, C);
        log(Evento("call").n("declarer", D).n("card", C).n("holder", Detentore_Chiamata));
        return;
    }

    const int O = D == 2 ? 3 : 2;
    Carta_Chiamata = carta_da_chiamare(D);
    const int C = Carta_Chiamata;
    if (C == 0) {
        log(Evento("call").n("declarer", D).n("card", 0).n("holder", 0));
        return;
    }
    Picture& p = carta[C];
    const double x0 = TxtPlayer[D].Left + TxtPlayer[D].Width / 2 - W / 4;
    const double y0 = TxtPlayer[D].Top - H / 2 - 10;
    const double verso_dichiarante = D == 3 ? H + 30 : 2 * Centro_X - (H + 30) - W;
    superficie.incolla(p.img, x0, y0, W / 2, H / 2);
    if (nel_monte(C)) {
        Detentore_Chiamata = 0;
        messaggio(Messaggio[4]);
        ritardo(20);
        cancella(x0, y0, x0 + W / 2, y0 + H / 2);
    } else {
        if (const int j = slot_di(O, C); j != 0) {
            messaggio(Nome_Giocatore[O] + " ha la carta chiamata e la cede a " + Nome_Giocatore[D]);
            Detentore_Chiamata = O;
            ritardo(10);
            p.Left = TxtPlayer[O].Left;
            p.Top = Centro_Y - H / 2;
            in_primo_piano(p);
            // One back fewer in the holder's column; the slot keeps the card until the return.
            Carte_In_Mano[O][j] = GIOCATA;
            Cancella_Dorsoo(O, 12);
            Carte_In_Mano[O][j] = C;
            suona(0);
            ritardo(5);
            cancella(x0, y0, x0 + W / 2, y0 + H / 2);
            ritardo(5);
            Carta_Cliccata = C;
            spingi(EOcarta, O == 2 ? -1 : 1, [&] { return std::abs(p.Left - verso_dichiarante) <= 3; });
            ritardo(10);
            parcheggia(p);
        } else {
            // The person holds it and hands it over with a click; other cards only click.
            Detentore_Chiamata = 1;
            messaggio(Nome_Giocatore[D] + " chiama " + numero(ValCarta(C)) + " di " + Nome_Seme[Seme(C)] +
                      " clicca sulla carta chiamata che è tra le tue carte");
            Fase = 2;
            Carta_Cliccata = 0;
            while (Carta_Cliccata != C) pompa(Attesa::CartaChiamata);
            Fase = 0;
            p.Left = Centro_X - W / 2;
            p.Top = TxtPlayer[1].Top - H - 10;
            in_primo_piano(p);
            ritardo(5);
            cancella(x0, y0, x0 + W / 2, y0 + H / 2);
            spingi(EOcarta, D == 3 ? -1 : 1, [&] { return std::abs(p.Left - verso_dichiarante) <= 3; });
            const double alto = Centro_Y - W;
            spingi(NScarta, -1, [&] { return p.Top <= alto; });
            ritardo(6);
            parcheggia(p);
        }
        Carte_In_Mano[D][13] = C;
        OrdMieCarte(D, 13);
        Cancella_Dorsoo(D, 13);
    }
    Mappa_Semi.segna(D, C);
    log(Evento("call").n("declarer", D).n("card", C).n("holder", Detentore_Chiamata));
}

void Tavolo::Tabella_MouseDown(int, double x, double y) {
    // Only a calling table on show can be pressed.
    if (!Tabella.Visible || !std::isfinite(x) || !std::isfinite(y) || x < 16) return;
    const double k = std::floor((x - 15.8) / 18.4), r = std::floor(y / 18);
    if (k < 0 || k > 2 || r < 0 || r > 3) return;
    Carta_Chiamata = static_cast<int>(r) * 10 + static_cast<int>(k) + 1;
}

void Tavolo::Tabella_Click() { Text4.Visible = false; }

void Tavolo::restituisco_carta() {
    const int D = Dichiarante, R = Detentore_Chiamata;
    if (R < 1 || R > 3 || D < 1 || D > 3 || R == D) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    auto x_lato = [&](int g) { return g == 3 ? H + 30.0 : 2 * Centro_X - (H + 30.0) - W; };
    // The slot of a hand that holds card c among slots 1..n, 0 if none.
    auto slot_di = [&](int g, int c, int n) {
        for (int s = 1; s <= n; ++s)
            if (Carte_In_Mano[g][s] == c) return s;
        return 0;
    };
    int c = 0;

    if (D == 1) {
        messaggio("Ora devi restituire una carta a tuo piacere a " + Nome_Giocatore[R] +
                  " Clicca sulla carta da scartare");
        Fase = 5;
        // Only one of the person's own thirteen cards can be given back; other clicks are ignored.
        for (;;) {
            Carta_Cliccata = 0;
            while (Carta_Cliccata == 0) pompa(Attesa::Restituzione);
            if (tiene(1, Carta_Cliccata, 13)) break;
        }
        c = Carta_Cliccata;
        Picture& p = carta[c];
        p.Left = Centro_X - W / 2;
        p.Top = TxtPlayer[1].Top - H - 30;
        in_primo_piano(p);
        Fase = 0;
        const double x = x_lato(R);
        spingi(EOcarta, R == 2 ? 1 : -1, [&] { return std::trunc(std::abs(p.Left - x)) <= 3; });
        const double alto = TxtPlayer[R].Top + TxtPlayer[R].Height + 10;
        spingi(NScarta, -1, [&] { return p.Top <= alto; });
        if (const int s = slot_di(1, c, 13); s != 0) Carte_In_Mano[1][s] = Carte_In_Mano[1][13];
        OrdMieCarte(1, 12);
        if (const int s = slot_di(R, GIOCATA, 12); s != 0) Carte_In_Mano[R][s] = c;
        parcheggia(p);
        OrdMieCarte(R, 12);
        Cancella_Dorsoo(R, 12);
        Fase = 0;
    } else {
        messaggio(Nome_Giocatore[D] + Messaggio[6] + Nome_Giocatore[R]);
        ritardo(4);
        c = Carta_Cliccata = ai::restituzione(vista(D), sorte());
        if (c < 1 || c > NUM_CARTE) return;
        Picture& p = carta[c];
        suona(0);
        p.Left = x_lato(D);
        p.Top = Centro_Y - W / 2;
        in_primo_piano(p);
        Cancella_Dorsoo(D, 12);
        ritardo(8);
        if (R != 1) {
            const double x = x_lato(R);
            spingi(EOcarta, R == 2 ? 1 : -1, [&] { return std::trunc(std::abs(p.Left - x)) <= 3; });
            ritardo(4);
            if (const int s = slot_di(R, Carta_Chiamata, 12); s != 0) Carte_In_Mano[R][s] = c;
            if (const int s = slot_di(D, c, 13); s != 0) Carte_In_Mano[D][s] = Carte_In_Mano[D][13];
            OrdMieCarte(D, 12);
            Cancella_Dorsoo(D, 12);
            parcheggia(p);
            OrdMieCarte(R, 12);
            Cancella_Dorsoo(R, 12);
        } else {
            const double x = Centro_X - W / 2;
            spingi(EOcarta, D == 2 ? -1 : 1, [&] { return std::trunc(std::abs(p.Left - x)) <= 3; });
            const double basso = TxtPlayer[1].Top - H - 10;
            spingi(NScarta, 1, [&] { return p.Top >= basso; });
            ritardo(4);
            if (const int s = slot_di(1, Carta_Chiamata, 12); s != 0) Carte_In_Mano[1][s] = c;
            if (const int s = slot_di(D, c, 13); s != 0) Carte_In_Mano[D][s] = Carte_In_Mano[D][13];
            OrdMieCarte(D, 12);
            OrdMieCarte(1, 12);
        }
    }
    log(Evento("return").n("from", D).n("to", R).n("card", c));
}

}  // namespace velastro
