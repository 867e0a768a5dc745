#include "politica.h"

namespace velastro::ricerca {

namespace {

bool stessa_parte(const Posizione& p, int a, int b) { return (a == p.dich) == (b == p.dich); }

// The card and player that hold the trick so far.
void chi_vince(const Posizione& p, int& chi, int& carta) {
    chi = p.capo;
    carta = p.tavolo[static_cast<size_t>(p.capo)];
    for (int q = 0; q < 3; ++q) {
        const int c = p.tavolo[static_cast<size_t>(q)];
        if (c >= 0 && seme_i(c) == seme_i(carta) && c > carta) {
            chi = q;
            carta = c;
        }
    }
}

int terzi_tavolo(const Posizione& p) {
    int t = 0;
    for (int8_t c : p.tavolo)
        if (c >= 0) t += terzi_i(c);
    return t;
}

// The last card of a trick: with everything else on the table the outcome is known; take the
// points when the trick can be had, keep the high cards when it cannot.
int terzo(const Posizione& p, Insieme leg) {
    int chi, alta;
    chi_vince(p, chi, alta);
    const int gia = terzi_tavolo(p);
    int migliore = -1, voto_migliore = -100000;
    for (Insieme x = leg; x != 0; x &= x - 1) {
        const int c = std::countr_zero(x);
        const bool prende = seme_i(c) == seme_i(alta) && c > alta;
        const bool nostra = prende || stessa_parte(p, chi, p.turno);
        const int punti = gia + terzi_i(c);
        const int voto = (nostra ? 10 : -10) * punti - rango_i(c) - (prende ? 1 : 0);
        if (voto > voto_migliore) {
            voto_migliore = voto;
            migliore = c;
        }
    }
    return migliore;
}

// The second card: the third player's cards are open, so a card that nobody after can beat is
// known to win.
int secondo(const Posizione& p, Insieme leg, int sua_alta) {
    const int io = p.turno;
    const int dopo = (io + 1) % 3;
    const int uscita = p.tavolo[static_cast<size_t>(p.capo)];
    const int s = seme_i(uscita);
    const bool amico_dopo = stessa_parte(p, dopo, io);
    const bool amico_capo = stessa_parte(p, p.capo, io);
    int migliore = -1, voto_migliore = -100000;
    for (Insieme x = leg; x != 0; x &= x - 1) {
        const int c = std::countr_zero(x);
        int punti = terzi_i(uscita) + terzi_i(c);
        // Who would hold the trick after this card, and can the last player change that?
        const bool supera = seme_i(c) == s && c > uscita;
        const int alta = supera ? c : uscita;
        const bool nostra_ora = supera || amico_capo;
        bool nostra;
        if (sua_alta > alta) {
            nostra = amico_dopo;  // the last player can take it
            punti += 1;           // and will usually put a figure on it
        } else {
            nostra = nostra_ora;
        }
        const int voto = (nostra ? 10 : -10) * punti - rango_i(c) - (supera ? 2 : 0);
        if (voto > voto_migliore) {
            voto_migliore = voto;
            migliore = c;
        }
    }
    return migliore;
}

// The best card of the suit led that the last player holds, with open cards.
int alta_del_terzo(const Posizione& p) {
    const int s = seme_i(p.tavolo[static_cast<size_t>(p.capo)]);
    const Insieme suoi = p.mano[static_cast<size_t>((p.turno + 1) % 3)] & SEME_I(s);
    return suoi != 0 ? piu_alta(suoi) : -1;
}

}  // namespace

int carta_onesta(const Posizione& p, Insieme andate) {
    const Insieme leg = p.legali();
    if ((leg & (leg - 1)) == 0) return std::countr_zero(leg);
    const int n = p.sul_tavolo();
    if (n == 2) return terzo(p, leg);  // everything that matters is on the table
    Insieme visibili = andate | p.mano[static_cast<size_t>(p.turno)];
    for (int8_t c : p.tavolo)
        if (c >= 0) visibili |= bit_i(c);
    const Insieme ignote = TUTTE & ~visibili;
    if (n == 1) {
        // The last player may hold the best card still unseen.
        const Insieme loro = ignote & SEME_I(seme_i(p.tavolo[static_cast<size_t>(p.capo)]));
        return secondo(p, leg, loro != 0 ? piu_alta(loro) : -1);
    }
    // Leading: a card no unseen card can beat, the one worth most; otherwise the lowest card of
    // the longest suit.
    const Insieme mia = p.mano[static_cast<size_t>(p.turno)];
    int migliore = -1, voto = -1000;
    for (Insieme x = Risolutore::rappresentanti(p); x != 0; x &= x - 1) {
        const int c = std::countr_zero(x);
        const Insieme sopra = ignote & SEME_I(seme_i(c)) & ~(bit_i(c + 1) - 1);
        const int lunghezza = std::popcount(mia & SEME_I(seme_i(c)));
        const int v = sopra == 0 ? 100 + 10 * terzi_i(c) + rango_i(c) : 10 * lunghezza - 5 * terzi_i(c) - rango_i(c);
        if (v > voto) {
            voto = v;
            migliore = c;
        }
    }
    return migliore;
}

void gioca_fino_onesto(Posizione& p, Insieme andate) {
    for (;;) {
        if ((p.mano[0] | p.mano[1] | p.mano[2]) == 0) return;
        const int c = p.turno == p.dich ? carta_rapida(p) : carta_onesta(p, andate);
        p.gioca(c);
        andate |= bit_i(c);
    }
}

int carta_rapida(const Posizione& p) {
    const Insieme leg = p.legali();
    if ((leg & (leg - 1)) == 0) return std::countr_zero(leg);
    const int n = p.sul_tavolo();
    if (n == 2) return terzo(p, leg);
    if (n == 1) return secondo(p, leg, alta_del_terzo(p));
    // Leading: each card of a set of equivalent ones, with the other two answering as above.
    const Insieme rap = Risolutore::rappresentanti(p);
    int migliore = -1, voto_migliore = -100000;
    for (Insieme x = rap; x != 0; x &= x - 1) {
        const int c = std::countr_zero(x);
        Posizione q = p;
        q.gioca(c);
        q.gioca(secondo(q, q.legali(), alta_del_terzo(q)));
        const int ultima = terzo(q, q.legali());
        q.gioca(ultima);
        const bool nostra = stessa_parte(p, q.capo, p.turno);
        const int prima = p.turno == p.dich ? p.terzi_d : p.terzi_c;
        const int dopo = p.turno == p.dich ? q.terzi_d : q.terzi_c;
        const int altri_prima = p.turno == p.dich ? p.terzi_c : p.terzi_d;
        const int altri_dopo = p.turno == p.dich ? q.terzi_c : q.terzi_d;
        // Points won or lost in the trick, keeping the lead, then low cards before high ones.
        const int voto = 10 * ((dopo - prima) - (altri_dopo - altri_prima)) + (nostra ? 5 : 0) - rango_i(c);
        if (voto > voto_migliore) {
            voto_migliore = voto;
            migliore = c;
        }
    }
    return migliore;
}

void gioca_fino(Posizione& p, int prese) {
    for (;;) {
        const int carte = std::popcount(p.mano[0] | p.mano[1] | p.mano[2]);
        if (carte == 0) return;
        if (p.sul_tavolo() == 0 && carte <= 3 * prese) return;
        p.gioca(carta_rapida(p));
    }
}

}  // namespace velastro::ricerca
