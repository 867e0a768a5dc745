// Cards on the move: a played card goes to its spot on the table, a finished trick gathers on
// the winner's card and leaves towards the winner's seat, and four timers nudge a picture.
#include "table/tavolo.h"

namespace velastro {

namespace {
// How long one step of a slide lasts: the 300-step gathering takes 0.45 s, each 200-step leg of
// the way out 0.3 s, on any machine.
constexpr double MS_PASSO_SCIVOLATA = 1.5;
}  // namespace

void Tavolo::scivola(Picture& p, double x, double y, int passi) {
    const double x0 = p.Left, y0 = p.Top;
    if (driver->senza_schermo()) {
        // Nobody watches: the in-between positions are not seen, only the time they take.
        passo(passi * MS_PASSO_SCIVOLATA);
        p.Left = x0 + (x - x0) * (passi - 1) / passi;
        p.Top = y0 + (y - y0) * (passi - 1) / passi;
        return;
    }
    for (int k = 0; k < passi; ++k) {
        p.Left = x0 + (x - x0) * k / passi;
        p.Top = y0 + (y - y0) * k / passi;
        passo(MS_PASSO_SCIVOLATA);
    }
}

void Tavolo::muovo_carta_da_giocare() {
    if (Carta_Cliccata > GIOCATA) Carta_Cliccata -= GIOCATA;
    const int c = Carta_Cliccata;
    Picture& p = carta[c];
    const float W = Larghezza_Carta, H = Altezza_Carta;
    in_fondo(p);
    bool segnale = false;
    switch (Turno) {
        case 2:
        case 3:
            if (Turno == 2) {
                Pos_X = Centro_X + 3;
                Pos_Y = Centro_Y - H - 3;
                p.Left = 2 * Centro_X - 2 * H - 20;
            } else {
                Pos_X = Centro_X - W - 3;
                Pos_Y = Centro_Y + 3;
                p.Left = H + 40;
            }
            p.Top = Centro_Y - H / 2;
            suona(0);
            Cancella_Dorsoo(Turno, 12);
            ritardo(6);
            segnale = Carte_Giocate <= 33;
            break;
        default: {
            const double t = p.Top;
            p.Left = Centro_X + 2 * W;
            p.Top = t - H - 3;
            Pos_X = Centro_X + 3;
            Pos_Y = Centro_Y + 3;
            if (Carte_Giocate > 33 || Di_Mano != 1 || Dichiarazioni[1] == Dichiarazione) break;
            List2.Left = Centro_X + 4 * W;
            List2.Top = 2 * Centro_Y - H - 20;
            List2.Visible = true;
            while (List2.Left != PARCHEGGIO) pompa(Attesa::Segnale);
            List2.Visible = false;
            ritardo(6);
            segnale = true;
        }
    }
    if (segnale) {
        switch (Segnale[Turno]) {
            case regole::SEGNALE_VOLO: liscio(); break;
            case regole::SEGNALE_BUSSO: busso(); break;
            case regole::SEGNALE_STRISCIO: striscio(); break;
            default: break;
        }
    }
    p.Left = Pos_X;
    p.Top = Pos_Y;
}

void Tavolo::muovo_carte_prese() {
    in_primo_piano(Text2);
    ritardo(6);
    const int T = Turno;
    const int P = Presa[T];
    const float W = Larghezza_Carta, H = Altezza_Carta;
    const double sx = T == 3 ? Centro_X - W - 3 : Centro_X + 3;
    const double sy = T == 2 ? Centro_Y - H - 3 : Centro_Y + 3;
    in_primo_piano(carta[P]);
    for (int i = 1; i <= 3; ++i) {
        const int c = Carte_Tavolo[i];
        if (c < 1 || c > NUM_CARTE) continue;
        scivola(carta[c], sx, sy, 300);
        if (c != P) parcheggia(carta[c]);
    }
    ritardo(0.5);
    Picture& p = carta[P];
    scivola(p, Centro_X + 2 * W * Dir_X[T], Centro_Y + 2 * W * Dir_Y[T], 200);
    // The last leg: the card shrinks from the right as it goes, the spare holder keeping its face.
    carta[0].img = p.img;
    carta[0].Width = p.Width;
    const double x0 = Centro_X + 2 * W * Dir_X[T], y0 = Centro_Y + 2 * W * Dir_Y[T];
    const double x1 = Centro_X + 3 * W * Dir_X[T], y1 = Centro_Y + 3 * W * Dir_Y[T];
    if (driver->senza_schermo()) {
        passo(200 * MS_PASSO_SCIVOLATA);
        p.Left = x0 + (x1 - x0) * 199 / 200;
        p.Top = y0 + (y1 - y0) * 199 / 200;
        p.Width = 0;
    } else {
        for (int k = 0; k < 200; ++k) {
            p.Left = x0 + (x1 - x0) * k / 200;
            p.Top = y0 + (y1 - y0) * k / 200;
            p.Width = p.Width * (200 - (k + 1)) / 200;
            passo(MS_PASSO_SCIVOLATA);
        }
    }
    parcheggia(p);
    p.Width = carta[0].Width;
    p.img = carta[0].img;
    carta[0].img = {};
}

void Tavolo::EOcarta_Timer() {
    Picture& p = carta[Carta_Cliccata > GIOCATA ? Carta_Cliccata - GIOCATA : Carta_Cliccata];
    if (Turno >= 1 && Turno <= 3 && Segnale[Turno] == regole::SEGNALE_VOLO) p.Left += Spostamento;
    p.Left += 3 * Spostamento;
}

void Tavolo::NScarta_Timer() {
    Picture& p = carta[Carta_Cliccata > GIOCATA ? Carta_Cliccata - GIOCATA : Carta_Cliccata];
    p.Top += 3 * Spostamento;
}

void Tavolo::EOdorsov_Timer() { dorsov.Left += 3 * Spostamento; }

void Tavolo::NSdorsov_Timer() { dorsov.Top += 3 * Spostamento; }

}  // namespace velastro
