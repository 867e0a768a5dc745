// The talon and the side hands on the table: the columns of backs of the computer players, the
// talon painted at the top centre, gathered into the movable back `dorsov`, carried to a taker
// and back, shown face up, covered and piled.
#include <algorithm>
#include <cmath>

#include "table/tavolo.h"

namespace velastro {

namespace {
// The animations that advance a fixed amount per step are tied to time: the gathering (30 steps)
// takes about a quarter of a second, the piling (85 steps) a third, the person's row sliding
// together (850 steps) under half a second, on any machine.
constexpr double MS_PASSO_RACCOLTA = 8;
constexpr double MS_PASSO_RAGGRUPPO = 4;
constexpr double MS_PASSO_RIGA = 0.5;
}  // namespace

void Tavolo::spingi(Timer& t, float spostamento, const std::function<bool()>& arrivato) {
    Spostamento = spostamento;
    abilita(t, true);
    attendi(Attesa::Animazione, arrivato);
    abilita(t, false);
}

void Tavolo::Cancella_Dorsoo(int giocatore, int n) {
    if (giocatore != 2 && giocatore != 3) return;
    n = std::min(n, 17);
    const float W = Larghezza_Carta, H = Altezza_Carta;
    const double x = giocatore == 3 ? 20 : 2 * Centro_X - H - 20;
    cancella(x, Centro_Y - 3 * W, x + H + 1, Centro_Y + n * W / 2);
    for (int i = 1; i <= n; ++i)
        if (Carte_In_Mano[giocatore][i] < GIOCATA)
            superficie.incolla(dorsoo.img, x, Centro_Y + (i - 7) * W / 2, H, W);
}

void Tavolo::Ridisegno_Monte() {
    const float W = Larghezza_Carta, H = Altezza_Carta;
    dorsov.Visible = false;
    for (int i = 1; i <= 4; ++i) superficie.incolla(dorsov.img, Centro_X - W + (i - 1) * W / 2, 100, W, H);
}

void Tavolo::raccolgo_monte() {
    const float W = Larghezza_Carta, H = Altezza_Carta;
    // The right-most back slides half a width onto its neighbour, then the pair onto the next,
    // until one back is left.
    for (int k = 4; k >= 2; --k) {
        for (int s = 0; s <= 10; ++s) {
            passo(MS_PASSO_RACCOLTA);
            const double x = Centro_X - W + ((k - 1) - s / 10.0) * W / 2;
            superficie.incolla(dorsov.img, x, 99, W, H);
            cancella(x + W, 99, x + 2 * W, H + 100);
        }
        ritardo(0.1);
    }
    ritardo(8);
    cancella(Centro_X - W, 99, Centro_X, H + 100);
    dorsov.Left = Centro_X - W;
    dorsov.Top = 100;
    dorsov.Visible = true;
    in_primo_piano(dorsov);
}

void Tavolo::porto_monte_a(int giocatore) {
    const float W = Larghezza_Carta, H = Altezza_Carta;
    spingi(NSdorsov, 1, [&] { return dorsov.Top >= Centro_Y - H / 2; });
    const double x = giocatore == 3 ? H + 30 : 2 * Centro_X - 30 - H - W;
    spingi(EOdorsov, giocatore == 2 ? 1 : -1, [&] { return std::trunc(std::abs(dorsov.Left - x)) <= 3; });
    ritardo(3);
    dorsov.Visible = false;
}

void Tavolo::Scopro_Monte() {
    const int T = Carte_Giocate == 36 ? Turno : Dichiarante;
    if (T != 2 && T != 3) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    Blocco = 100;
    const double x = T == 3 ? H + 30 : 2 * Centro_X - 30 - H;
    for (int g = 1; g <= 4; ++g) {
        const double y = Centro_Y + (g - 2) * W / 1.5;
        pompa();
        // On the right the faces are mirrored: they extend leftwards from x.
        superficie.incolla(Immagine{Immagine::CartaO, Mazzo[36 + g]}, x, y, T == 3 ? H : -H, W);
    }
}

void Tavolo::porto_monte_all_umano() {
    const float H = Altezza_Carta;
    spingi(NSdorsov, 1, [&] { return dorsov.Top >= TxtPlayer[1].Top - H - 20; });
    dorsov.Visible = false;
}

void Tavolo::stendo_monte_umano() {
    const float W = Larghezza_Carta;
    for (int k = 0; k <= 3; ++k) {
        const int c = Mazzo[37 + k];
        if (c < 1 || c > NUM_CARTE) continue;
        in_primo_piano(carta[c]);
        carta[c].Left = Centro_X - W + k * W / 1.5;
        carta[c].Top = dorsov.Top;
    }
}

void Tavolo::Ricopro_Monte() {
    const int D = Dichiarante;
    if (D != 2 && D != 3) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    const double x = D == 3 ? H + 30 : 2 * Centro_X - 2 * H - 30;
    for (int i = 1; i <= 4; ++i) {
        const double y = Centro_Y + (i - 2) * W / 1.5;
        pompa();
        superficie.incolla(dorsoo.img, x, y, H, W);
    }
}

void Tavolo::Raggruppo_Monte() {
    const int D = Dichiarante;
    if (D != 2 && D != 3) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    const double x = D == 3 ? H + 30 : 2 * Centro_X - 2 * H - 30;
    const double y0 = Centro_Y + 2 * W / 1.5, cima = Centro_Y - W / 1.5;
    // The lowest back rises one unit per step over the others, up to the first place.
    for (int k = 1; y0 - (k - 1) > cima; ++k) {
        const double y = y0 - k;
        cancella(x, y + W, x + H + 1, y + W + 1);
        passo(MS_PASSO_RAGGRUPPO);
        superficie.incolla(dorsoo.img, x, y, H, W);
    }
}

void Tavolo::Riporto_Monte() {
    const int D = Dichiarante;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    if (D == 2 || D == 3) {
        Raggruppo_Monte();
        const double x = D == 3 ? H + 30 : 2 * Centro_X - 2 * H - 30;
        const double y = Centro_Y - W / 1.5;
        ritardo(6);
        cancella(x, y, x + H + 1, y + W + 1);
        dorsov.Left = x;
        dorsov.Top = y;
        dorsov.Visible = true;
        in_primo_piano(dorsov);
        spingi(EOdorsov, D == 2 ? -1 : 1, [&] { return std::abs(dorsov.Left - (Centro_X - W)) <= 3; });
        spingi(NSdorsov, -1, [&] { return dorsov.Top <= 100; });
        ritardo(4);
        Ridisegno_Monte();
        return;
    }
    // The person's row slides together onto the first card, right to left, and is parked.
    Picture& ultima = carta[Mazzo[40]];
    for (int c = 40; c > 37;) {
        Picture& precedente = carta[Mazzo[c - 1]];
        if (ultima.Left > precedente.Left) {
            in_primo_piano(ultima);
            passo(MS_PASSO_RIGA);
            ultima.Left -= 0.1;
        } else {
            parcheggia(precedente);
            --c;
        }
    }
    parcheggia(ultima);
    dorsov.Left = Centro_X - W;
    dorsov.Top = TxtPlayer[1].Top - H - 20;
    dorsov.Visible = true;
    in_primo_piano(dorsov);
    ritardo(3);
    spingi(NSdorsov, -1, [&] { return dorsov.Top <= 100; });
    ritardo(2);
    Ridisegno_Monte();
}

}  // namespace velastro
