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
    const regole::Mano prima = modello(regole::Fase::Chiamata);

    // A declarer holding all twelve Assi, Due and Tre has nothing to call: the contract goes on
    // without a called card.
    if (!regole::ha_da_chiamare(prima)) {
        messaggio(Nome_Giocatore[D] + " ha tutti gli Assi, i Due e i Tre: nessuna carta da chiamare");
        storia.azioni.push_back(regole::Azione::chiama(0));
        log(Evento("call").n("declarer", D).n("card", 0).n("holder", 0));
        return;
    }

    // The card called: the person's from the calling table (a card it holds only beeps), the
    // computer's by its rule.
    int C = 0;
    if (D == 1) {
        Tabella.Visible = true;
        in_primo_piano(Tabella);
        messaggio(PROMPT_TABELLA);
        for (;;) {
            Carta_Chiamata = 0;
            while (Carta_Chiamata == 0) pompa(Attesa::Chiamata);
            if (regole::chiamata_ammessa(prima, Carta_Chiamata)) break;
            bip();
        }
        C = Carta_Chiamata;
    } else {
        C = Carta_Chiamata = carta_da_chiamare(D);
        if (C == 0) {
            storia.azioni.push_back(regole::Azione::chiama(0));
        log(Evento("call").n("declarer", D).n("card", 0).n("holder", 0));
            return;
        }
    }
    // What the rules make of it: who hands it over (0 when it lies in the talon), and the hands
    // after the handing over, which the table takes as the card arrives.
    regole::Mano dopo = modello(regole::Fase::Chiamata);
    const int R = regole::chiama(dopo, C);
    storia.azioni.push_back(regole::Azione::chiama(C));
    auto prendi_riga = [&](int g) {
        const auto i = static_cast<size_t>(g);
        for (size_t s = 0; s < regole::SLOT_MANO; ++s) Carte_In_Mano[i][s] = dopo.carte_in_mano[i][s];
    };

    if (D == 1) {
        Picture& p = carta[C];
        const double x0 = TxtPlayer[1].Left + TxtPlayer[1].Width / 2 - W / 4;
        const double y0 = 2 * Centro_Y - 2 * H - 20;
        superficie.incolla(p.img, x0, y0, W / 2, H / 2);
        Tabella.Visible = false;
        if (R == 0) {
            Detentore_Chiamata = 0;
            messaggio(Messaggio[4]);
            ritardo(20);
            cancella(x0, y0, x0 + W / 2, y0 + H / 2);
        } else {
            const int P = R;
            ritardo(3);
            suona(0);
            Detentore_Chiamata = P;
            p.Left = P == 2 ? Centro_X + 80 : Centro_X - 80;
            p.Top = Centro_Y - H / 2;
            in_primo_piano(p);
            // The holder's slot stays empty until the returned card fills it.
            prendi_riga(P);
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
            prendi_riga(1);
            OrdMieCarte(1, 13);
        }
        Mappa_Semi.imposta(1, dopo.mappa[1]);
        log(Evento("call").n("declarer", D).n("card", C).n("holder", Detentore_Chiamata));
        return;
    }

    Picture& p = carta[C];
    const double x0 = TxtPlayer[D].Left + TxtPlayer[D].Width / 2 - W / 4;
    const double y0 = TxtPlayer[D].Top - H / 2 - 10;
    const double verso_dichiarante = D == 3 ? H + 30 : 2 * Centro_X - (H + 30) - W;
    superficie.incolla(p.img, x0, y0, W / 2, H / 2);
    if (R == 0) {
        Detentore_Chiamata = 0;
        messaggio(Messaggio[4]);
        ritardo(20);
        cancella(x0, y0, x0 + W / 2, y0 + H / 2);
    } else {
        if (R != 1) {
            const int O = R;
            messaggio(Nome_Giocatore[O] + " ha la carta chiamata e la cede a " + Nome_Giocatore[D]);
            Detentore_Chiamata = O;
            ritardo(10);
            p.Left = TxtPlayer[O].Left;
            p.Top = Centro_Y - H / 2;
            in_primo_piano(p);
            // One back fewer in the holder's column; the slot keeps the card until the return.
            const int j = Trovo_Carta(O, ValCarta(C), Seme(C), 12);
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
            Fase = FASE_CARTA_CHIESTA;
            Carta_Cliccata = 0;
            while (Carta_Cliccata != C) pompa(Attesa::CartaChiamata);
            Fase = FASE_NIENTE;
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
        prendi_riga(D);
        OrdMieCarte(D, 13);
        Cancella_Dorsoo(D, 13);
    }
    Mappa_Semi.imposta(D, dopo.mappa[static_cast<size_t>(D)]);
    log(Evento("call").n("declarer", D).n("card", C).n("holder", Detentore_Chiamata));
}

void Tavolo::Tabella_MouseDown(int, double x, double y) {
    // Only a calling table on show can be pressed.
    if (!Tabella.Visible || !std::isfinite(x) || !std::isfinite(y) || x < 16) return;
    const double k = std::floor((x - 15.8) / 18.4), r = std::floor(y / 18);
    if (k < 0 || k > 2 || r < 0 || r > 3) return;
    decidi(regole::Azione::chiama(static_cast<int>(r) * 10 + static_cast<int>(k) + 1));
}

void Tavolo::Tabella_Click() { Text4.Visible = false; }

void Tavolo::restituisco_carta() {
    const int D = Dichiarante, R = Detentore_Chiamata;
    if (R < 1 || R > 3 || D < 1 || D > 3 || R == D) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    auto x_lato = [&](int g) { return g == 3 ? H + 30.0 : 2 * Centro_X - (H + 30.0) - W; };
    const regole::Mano prima = modello(regole::Fase::Restituzione);
    int c = 0;

    if (D == 1) {
        messaggio("Ora devi restituire una carta a tuo piacere a " + Nome_Giocatore[R] +
                  " Clicca sulla carta da scartare");
        Fase = FASE_RESTITUZIONE;
        // Only one of the person's own thirteen cards can be given back; other clicks are ignored.
        for (;;) {
            Carta_Cliccata = 0;
            while (Carta_Cliccata == 0) pompa(Attesa::Restituzione);
            if (regole::restituzione_ammessa(prima, Carta_Cliccata)) break;
        }
        c = Carta_Cliccata;
    } else {
        messaggio(Nome_Giocatore[D] + Messaggio[6] + Nome_Giocatore[R]);
        ritardo(4);
        c = Carta_Cliccata = ai::restituzione(vista(D), sorte());
        if (c < 1 || c > NUM_CARTE) return;
    }
    // The hands after the return, which the table takes as the card arrives: the holder's slot
    // gets the card, the declarer's twelve are sorted again.
    regole::Mano dopo = modello(regole::Fase::Restituzione);
    regole::restituisci(dopo, c);
    storia.azioni.push_back(regole::Azione::restituisci(c));
    auto prendi_riga = [&](int g) {
        const auto i = static_cast<size_t>(g);
        for (size_t s = 0; s < regole::SLOT_MANO; ++s) Carte_In_Mano[i][s] = dopo.carte_in_mano[i][s];
    };

    Picture& p = carta[c];
    if (D == 1) {
        p.Left = Centro_X - W / 2;
        p.Top = TxtPlayer[1].Top - H - 30;
        in_primo_piano(p);
        Fase = FASE_NIENTE;
        const double x = x_lato(R);
        spingi(EOcarta, R == 2 ? 1 : -1, [&] { return std::trunc(std::abs(p.Left - x)) <= 3; });
        const double alto = TxtPlayer[R].Top + TxtPlayer[R].Height + 10;
        spingi(NScarta, -1, [&] { return p.Top <= alto; });
        prendi_riga(1);
        OrdMieCarte(1, 12);
        prendi_riga(R);
        parcheggia(p);
        OrdMieCarte(R, 12);
        Cancella_Dorsoo(R, 12);
        Fase = FASE_NIENTE;
    } else {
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
            prendi_riga(R);
            prendi_riga(D);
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
            prendi_riga(1);
            prendi_riga(D);
            OrdMieCarte(D, 12);
            OrdMieCarte(1, 12);
        }
    }
    log(Evento("return").n("from", D).n("to", R).n("card", c));
}

}  // namespace velastro
