#include "search/esperto.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "indici.h"
#include "mondi.h"
#include "politica.h"
#include "risolutore.h"
#include "stima.h"

namespace velastro::esperto {

using namespace regole;
using ricerca::Generatore;
using ricerca::Insieme;
using ricerca::Mondo;
using ricerca::Posizione;
using ricerca::Risolutore;

namespace {

// One table per thread: 16 MB, kept between decisions (a new decision never reads the old
// entries).
Risolutore& risolutore() {
    thread_local Risolutore r;
    return r;
}

[[maybe_unused]] int posta(int contratto) { return contratto == DICH_CHIAMO ? 2 : contratto == DICH_SOLO ? 4 : contratto == DICH_SOLISSIMO ? 8 : 0; }

Carte alte_mancanti(Carte mano) {
    Carte alte = 0;
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 3; ++v) alte |= bit_carta(Codice(s, v));
    return alte & ~mano;
}

// The card-play position of a sampled deal.
Posizione posizione(const Vista& v, const Mondo& w) {
    Posizione p;
    for (int q = 1; q <= 3; ++q) {
        const auto i = static_cast<size_t>(q);
        p.mano[i - 1] = ricerca::da_carte(w.mani[i]);
        if (v.carte_tavolo[i] != 0) p.tavolo[i - 1] = static_cast<int8_t>(ricerca::indice(v.carte_tavolo[i]));
    }
    const int D = v.dichiarante;
    p.capo = static_cast<int8_t>(v.capo - 1);
    p.turno = static_cast<int8_t>(v.turno - 1);
    p.dich = static_cast<int8_t>(D - 1);
    for (int q = 1; q <= 3; ++q) {
        const auto i = static_cast<size_t>(q);
        if (q == D) {
            p.terzi_d = static_cast<int8_t>(p.terzi_d + v.terzi[i]);
            p.prese_d = static_cast<int8_t>(p.prese_d + v.prese[i]);
        } else {
            p.terzi_c = static_cast<int8_t>(p.terzi_c + v.terzi[i]);
            p.prese_c = static_cast<int8_t>(p.prese_c + v.prese[i]);
        }
    }
    p.terzi_monte = static_cast<int8_t>(ricerca::terzi(ricerca::da_carte(w.monte)));
    return p;
}

// What a position is worth to seat `io` (0..2) once both sides play on with open cards: its
// match points, in units of the contract's stake, and a little for every third the seat's side
// is above (or the other side below) the six points, within `margine` thirds.
double valuta(Risolutore& r, const Posizione& q, int io, const Parametri& par) {
    const int T = 18 - q.terzi_d;
    const bool finita = q.finita();
    const int m = par.margine;
    const int v = finita ? 0 : r.finestra(q, T - m, T + m);
    const bool vince = v >= T;
    bool cappotto = false;
    if (vince && q.prese_c == 0) cappotto = finita || r.tutte_le_prese(q, true);
    if (!vince && q.prese_d == 0) cappotto = finita || r.tutte_le_prese(q, false);
    const double d = (vince ? 1.0 : -1.0) * (cappotto ? 2.0 : 1.0);
    const int scarto = std::clamp(v - T, -m, m);
    const bool dich = io == q.dich;
    return (dich ? d : -d / 2) + 0.03 * (dich ? scarto : -scarto);
}

// The seat's legal cards, one of each run of cards that are worth the same and lie next to
// each other among the cards not yet gone (so that playing one or the other changes nothing).
Carte carte_candidate(const Vista& v, Carte legali) {
    Carte andate = 0;
    for (const Giocata& g : v.giocate) andate |= bit_carta(g.carta);
    for (int q = 1; q <= 3; ++q)
        if (v.carte_tavolo[static_cast<size_t>(q)] != 0) andate &= ~bit_carta(v.carte_tavolo[static_cast<size_t>(q)]);
    const Insieme fuori = ricerca::TUTTE & ~ricerca::da_carte(andate);
    const Insieme mie = ricerca::da_carte(legali);
    Insieme out = 0;
    for (int s = 0; s < 4; ++s) {
        bool mia_prima = false;
        int punti_prima = -1;
        for (Insieme x = fuori & ricerca::SEME_I(s); x != 0; x &= x - 1) {
            const int i = std::countr_zero(x);
            if (mie & ricerca::bit_i(i)) {
                if (!(mia_prima && ricerca::terzi_i(i) == punti_prima)) out |= ricerca::bit_i(i);
                mia_prima = true;
                punti_prima = ricerca::terzi_i(i);
            } else {
                mia_prima = false;
            }
        }
    }
    return ricerca::a_carte(out);
}

// The signal a member of the pair gives with its card: Volo on its last card of the suit,
// Striscio when it holds more; leading low from a suit headed by the Asso or the Due without
// the Tre, Busso, to have the partner play its best card there and come back to the suit.
int segnale_per(const Vista& v, int carta) {
    if (v.io == v.dichiarante || !v.segnale_mostrato()) return SEGNALE_NESSUNO;
    const int s = Seme(carta);
    const Carte seme = v.mano & carte_del_seme(s);
    const int uscita = v.carte_tavolo[static_cast<size_t>(v.capo)];
    if (uscita != 0 && Seme(uscita) != s) return SEGNALE_NESSUNO;  // a discard says nothing
    if (uscita == 0 && ValCarta(carta) > 3 && std::popcount(seme) >= 3) {
        const bool asso = seme & bit_carta(Codice(s, 1)), due = seme & bit_carta(Codice(s, 2)),
                   tre = seme & bit_carta(Codice(s, 3));
        if ((asso || due) && !tre) return SEGNALE_BUSSO;
    }
    return std::popcount(seme) == 1 ? SEGNALE_VOLO : SEGNALE_STRISCIO;
}

void richiedi_turno(const Vista& v, Fase fase) {
    if (v.turno != v.io) throw std::logic_error("the expert is asked to act out of turn");
    if (v.fase != fase) throw std::logic_error("the expert is asked for a decision of another phase");
}

}  // namespace

Azione carta(const Vista& v, uint64_t seme, const Parametri& par) {
    richiedi_turno(v, Fase::Gioco);
    std::array<Azione, 13> azioni;
    const int n = v.legali(azioni);
    Carte legali = 0;
    for (int i = 0; i < n; ++i) legali |= bit_carta(azioni[static_cast<size_t>(i)].carta);
    const Carte candidate = carte_candidate(v, legali);
    std::vector<int> carte;
    for (Carte c = candidate; c != 0; c &= c - 1) carte.push_back(std::countr_zero(c));
    if (carte.size() == 1) return Azione::gioca(carte[0], segnale_per(v, carte[0]));

    Risolutore& r = risolutore();
    r.nuova_decisione();
    Generatore g(seme);
    const auto mondi = ricerca::mondi_pesati(v, par.mondi_carta, g);
    std::vector<double> somma(carte.size(), 0.0);
    const int io = v.io - 1;
    for (const auto& [w, peso] : mondi) {
        const Posizione p = posizione(v, w);
        for (size_t k = 0; k < carte.size(); ++k) {
            Posizione q = p;
            q.gioca(ricerca::indice(carte[k]));
            ricerca::gioca_fino(q, par.prese_esatte);
            somma[k] += peso * valuta(r, q, io, par);
        }
    }
    size_t migliore = 0;
    for (size_t k = 1; k < carte.size(); ++k)
        if (somma[k] > somma[migliore] + 1e-9) migliore = k;
    return Azione::gioca(carte[migliore], segnale_per(v, carte[migliore]));
}

Azione dichiarazione(const Vista& v, uint64_t, const Parametri&) {
    richiedi_turno(v, Fase::Dichiarazioni);
    return Azione::dichiara(v.dichiarazione >= DICH_CHIAMO ? DICH_BUONO : DICH_PASSO);
}

Azione chiamata(const Vista& v, uint64_t, const Parametri&) {
    richiedi_turno(v, Fase::Chiamata);
    const Carte m = alte_mancanti(v.mano);
    return Azione::chiama(m == 0 ? 0 : std::countr_zero(m));
}

Azione scambio(const Vista& v, uint64_t, const Parametri&) {
    richiedi_turno(v, Fase::Scambio);
    return Azione::scambia();
}

Azione restituzione(const Vista& v, uint64_t, const Parametri&) {
    richiedi_turno(v, Fase::Restituzione);
    return Azione::restituisci(std::countr_zero(v.mano));
}

Azione decidi(const Vista& v, uint64_t seme, const Parametri& par) {
    switch (v.fase) {
        case Fase::Dichiarazioni:
            return dichiarazione(v, seme, par);
        case Fase::Chiamata:
            return chiamata(v, seme, par);
        case Fase::Scambio:
            return scambio(v, seme, par);
        case Fase::Restituzione:
            return restituzione(v, seme, par);
        case Fase::Gioco:
            return carta(v, seme, par);
        default:
            throw std::logic_error("no decision is due in this phase");
    }
}

}  // namespace velastro::esperto
