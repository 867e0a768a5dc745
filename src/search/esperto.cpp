#include "search/esperto.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <bit>
#include <stdexcept>
#include <vector>

#include "indici.h"
#include "mondi.h"
#include "politica.h"
#include "risolutore.h"
#include "stima.h"
#include "valutazione.h"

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

// A margin wide enough that the search gives the exact card points.
constexpr int MARGINE_ESATTO = 40;

int posta(int contratto) { return contratto == DICH_CHIAMO ? 2 : contratto == DICH_SOLO ? 4 : contratto == DICH_SOLISSIMO ? 8 : 0; }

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
double valuta(Risolutore& r, const Posizione& q, int io, int m) {
    const int T = 18 - q.terzi_d;
    const bool finita = q.finita();
    const int v = finita ? 0 : r.finestra(q, T - 1 - m, T + m);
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

// The seat's cards, one of each run that lies next to each other among the cards not in the
// talon `monte` (which the seat knows) and is worth the same.
Carte carte_candidate_fuori(Carte mano, Carte monte) {
    const Insieme fuori = ricerca::TUTTE & ~ricerca::da_carte(monte);
    const Insieme mie = ricerca::da_carte(mano);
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

// The declarer's match points when deal `w` (hands and talon as the tricks begin) is played
// out with open cards: quick play until few tricks are left, then the exact search. In units of
// the stake, with the margin as valuta() counts it.
double gioca_da_capo(Risolutore& r, const Vista& v, const Mondo& w, int contratto, const Parametri& par, int margine) {
    Posizione p;
    for (int q = 1; q <= 3; ++q) p.mano[static_cast<size_t>(q - 1)] = ricerca::da_carte(w.mani[static_cast<size_t>(q)]);
    const int D = v.dichiarante != 0 && v.fase != Fase::Dichiarazioni ? v.dichiarante : v.io;
    int capo = v.primo;
    if ((contratto == DICH_SOLO && v.opzioni.solo_di_mano) || (contratto == DICH_SOLISSIMO && v.opzioni.solissimo_di_mano))
        capo = D;
    p.capo = p.turno = static_cast<int8_t>(capo - 1);
    p.dich = static_cast<int8_t>(D - 1);
    p.terzi_monte = static_cast<int8_t>(ricerca::terzi(ricerca::da_carte(w.monte)));
    if (par.dichiarante_sicuro) {
        // The pair plays without seeing the declarer's cards.
        ricerca::gioca_fino_onesto(p, 0);
        return valuta(r, p, D - 1, margine);
    }
    ricerca::gioca_fino(p, par.prese_esatte);
    return valuta(r, p, D - 1, margine);
}

// The candidate (0..n-1) worth most over the weighted deals, by valuta(deal, k, margin). When
// several are worth the same within the narrow margin (a hand already won or lost on every
// deal), the exact card points settle it.
template <class Valuta>
size_t migliore_di(const std::vector<std::pair<Mondo, double>>& mondi, size_t n, int margine, Valuta valuta_k) {
    std::vector<double> somma(n, 0.0);
    for (const auto& [w, peso] : mondi)
        for (size_t k = 0; k < n; ++k) somma[k] += peso * valuta_k(w, k, margine);
    size_t migliore = 0;
    for (size_t k = 1; k < n; ++k)
        if (somma[k] > somma[migliore] + 1e-9) migliore = k;
    if (std::getenv("VELASTRO_DEBUG_ESPERTO"))
        for (size_t k = 0; k < n; ++k) std::fprintf(stderr, "candidate %zu: %.4f\n", k, somma[k]);
    std::vector<size_t> pari;
    for (size_t k = 0; k < n; ++k)
        if (somma[k] >= somma[migliore] - 1e-6) pari.push_back(k);
    if (pari.size() <= 1) return migliore;
    std::vector<double> esatta(pari.size(), 0.0);
    for (const auto& [w, peso] : mondi)
        for (size_t i = 0; i < pari.size(); ++i) esatta[i] += peso * valuta_k(w, pari[i], MARGINE_ESATTO);
    size_t i_m = 0;
    for (size_t i = 1; i < pari.size(); ++i)
        if (esatta[i] > esatta[i_m] + 1e-9) i_m = i;
    return pari[i_m];
}

// The card the declarer gives back in a quick play-out: the one whose loss the quick count
// feels least. Moves it from the declarer's hand in `w` to the holder's.
void restituzione_rapida(Mondo& w, int D, int R) {
    const Insieme mano = ricerca::da_carte(w.mani[static_cast<size_t>(D)]);
    const Insieme fuori = ricerca::TUTTE & ~mano & ~ricerca::da_carte(w.monte);
    int migliore = -1, voto = -1;
    for (Insieme x = mano; x != 0; x &= x - 1) {
        const int i = std::countr_zero(x);
        const int v = ricerca::stima_dichiarante(mano & ~ricerca::bit_i(i), fuori | ricerca::bit_i(i));
        if (v > voto) {
            voto = v;
            migliore = i;
        }
    }
    const Carte c = bit_carta(ricerca::codice(migliore));
    w.mani[static_cast<size_t>(D)] &= ~c;
    w.mani[static_cast<size_t>(R)] |= c;
}

// Deal `w` as dealt (hands and talon before any contract) played as contract `contratto` by
// seat v.io: the call (`chiamata`, or the quick count's choice when 0), the greedy exchange, the
// return, then the play. The declarer's match points.
double prova_contratto(Risolutore& r, const Vista& v, Mondo w, int contratto, int chiamata, const Parametri& par, int margine = 0) {
    const int D = v.io;
    Vista come = v;
    come.dichiarante = D;
    come.fase = Fase::Gioco;
    int detentore = 0;
    if (contratto == DICH_CHIAMO) {
        const Insieme mano = ricerca::da_carte(w.mani[static_cast<size_t>(D)]);
        if (chiamata == 0) {
            int voto = -1;
            for (Carte c = alte_mancanti(w.mani[static_cast<size_t>(D)]); c != 0; c &= c - 1) {
                const int i = ricerca::indice(std::countr_zero(c));
                const int x = ricerca::stima_dichiarante(mano | ricerca::bit_i(i), ricerca::TUTTE & ~mano & ~ricerca::bit_i(i));
                if (x > voto) {
                    voto = x;
                    chiamata = std::countr_zero(c);
                }
            }
        }
        if (chiamata != 0) {
            const Carte c = bit_carta(chiamata);
            for (int q = 1; q <= 3; ++q)
                if (q != D && (w.mani[static_cast<size_t>(q)] & c)) detentore = q;
            if (detentore != 0) {
                w.mani[static_cast<size_t>(detentore)] &= ~c;
                w.mani[static_cast<size_t>(D)] |= c;
            }
        }
    }
    if (contratto == DICH_CHIAMO || contratto == DICH_SOLO) {
        const Insieme mano = ricerca::da_carte(w.mani[static_cast<size_t>(D)]), monte = ricerca::da_carte(w.monte);
        std::array<std::array<int, 2>, 4> coppie{};
        const int k = ricerca::scambio_goloso(mano, monte, ricerca::TUTTE & ~mano & ~monte, coppie);
        for (int i = 0; i < k; ++i) {
            const Carte t = bit_carta(ricerca::codice(coppie[static_cast<size_t>(i)][0]));
            const Carte h = bit_carta(ricerca::codice(coppie[static_cast<size_t>(i)][1]));
            w.mani[static_cast<size_t>(D)] = (w.mani[static_cast<size_t>(D)] & ~h) | t;
            w.monte = (w.monte & ~t) | h;
        }
        if (detentore != 0) restituzione_rapida(w, D, detentore);
    }
    const double d = gioca_da_capo(r, come, w, contratto, par, margine);
    return margine == 0 ? d * posta(contratto) : d;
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
    const int io = v.io - 1;
    Insieme andate = 0;
    for (const Giocata& gc : v.giocate) andate |= ricerca::bit_i(ricerca::indice(gc.carta));
    const bool onesto = par.gioco_onesto && v.io == v.dichiarante;
    const size_t migliore = migliore_di(mondi, carte.size(), par.margine, [&](const Mondo& w, size_t k, int margine) {
        Posizione q = posizione(v, w);
        q.gioca(ricerca::indice(carte[k]));
        if (onesto) {
            ricerca::gioca_fino_onesto(q, andate | ricerca::bit_i(ricerca::indice(carte[k])));
            return valuta(r, q, io, margine);
        }
        ricerca::gioca_fino(q, par.prese_esatte);
        return valuta(r, q, io, margine);
    });
    return Azione::gioca(carte[migliore], segnale_per(v, carte[migliore]));
}

std::array<StimaContratto, 6> stima_contratti(const Vista& v, uint64_t seme, const Parametri& par) {
    richiedi_turno(v, Fase::Dichiarazioni);
    std::array<StimaContratto, 6> out{};
    std::vector<int> contratti;
    for (int c = DICH_CHIAMO; c <= DICH_SOLISSIMO; ++c)
        if (c > v.dichiarazione) {
            contratti.push_back(c);
            out[static_cast<size_t>(c)].ammesso = true;
        }
    if (contratti.empty()) return out;
    Risolutore& r = risolutore();
    r.nuova_decisione();
    Generatore g(seme);
    const auto mondi = ricerca::mondi_pesati(v, par.mondi_dichiarazione, g);
    for (const auto& [w, peso] : mondi)
        for (int c : contratti) {
            const double mp = prova_contratto(r, v, w, c, 0, par);
            out[static_cast<size_t>(c)].punti += peso * mp;
            if (mp > 0) out[static_cast<size_t>(c)].vittoria += peso;
        }
    return out;
}

Azione dichiarazione(const Vista& v, uint64_t seme, const Parametri& par) {
    const auto stime = stima_contratti(v, seme, par);
    // The contract worth most by the calibrated reading of its chance, when that beats passing.
    int scelta = v.dichiarazione >= DICH_CHIAMO ? DICH_BUONO : DICH_PASSO;
    double migliore = par.prudenza;
    for (int c = DICH_CHIAMO; c <= DICH_SOLISSIMO; ++c) {
        const StimaContratto& st = stime[static_cast<size_t>(c)];
        if (!st.ammesso) continue;
        const auto& t = par.taratura[static_cast<size_t>(c)];
        const double netto = t[0] + t[1] * st.vittoria;
        if (netto > migliore) {
            migliore = netto;
            scelta = c;
        }
    }
    return Azione::dichiara(scelta);
}

Azione chiamata(const Vista& v, uint64_t seme, const Parametri& par) {
    richiedi_turno(v, Fase::Chiamata);
    const Carte mancano = alte_mancanti(v.mano);
    std::vector<int> carte;
    for (Carte c = mancano; c != 0; c &= c - 1) carte.push_back(std::countr_zero(c));
    if (carte.size() <= 1) return Azione::chiama(carte.empty() ? 0 : carte[0]);
    Risolutore& r = risolutore();
    r.nuova_decisione();
    Generatore g(seme);
    const auto mondi = ricerca::mondi_pesati(v, par.mondi_scambio, g);
    const size_t migliore = migliore_di(mondi, carte.size(), par.margine, [&](const Mondo& w, size_t k, int margine) {
        return prova_contratto(r, v, w, DICH_CHIAMO, carte[k], par, margine);
    });
    return Azione::chiama(carte[migliore]);
}

Azione scambio(const Vista& v, uint64_t seme, const Parametri& par) {
    richiedi_turno(v, Fase::Scambio);
    const Insieme mano = ricerca::da_carte(v.mano), monte = ricerca::da_carte(v.monte);
    const Insieme fuori = ricerca::TUTTE & ~mano & ~monte;
    const bool restituisce = v.detentore_chiamata != 0;
    // Every way to leave four of the cards in the talon, ranked by the quick count; the best few,
    // keeping the hand as it is and the greedy exchange are then played out on sampled deals.
    std::vector<std::pair<int, Insieme>> ranking;
    std::array<int, 17> tutte{};
    int n = 0;
    for (Insieme x = mano | monte; x != 0; x &= x - 1) tutte[static_cast<size_t>(n++)] = std::countr_zero(x);
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d) {
                    const Insieme via = ricerca::bit_i(tutte[static_cast<size_t>(a)]) | ricerca::bit_i(tutte[static_cast<size_t>(b)]) |
                                        ricerca::bit_i(tutte[static_cast<size_t>(c)]) | ricerca::bit_i(tutte[static_cast<size_t>(d)]);
                    const Insieme tiene = (mano | monte) & ~via;
                    ranking.emplace_back(2 * ricerca::stima_dichiarante(tiene, fuori) + ricerca::terzi(via), via);
                }
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<Insieme> candidati = {monte};
    {
        std::array<std::array<int, 2>, 4> coppie{};
        const int k = ricerca::scambio_goloso(mano, monte, fuori, coppie);
        Insieme via = monte;
        for (int i = 0; i < k; ++i)
            via = (via & ~ricerca::bit_i(coppie[static_cast<size_t>(i)][0])) | ricerca::bit_i(coppie[static_cast<size_t>(i)][1]);
        if (via != monte) candidati.push_back(via);
    }
    for (const auto& [voto, via] : ranking) {
        if (static_cast<int>(candidati.size()) >= par.scambi_provati + 2) break;
        if (std::find(candidati.begin(), candidati.end(), via) == candidati.end()) candidati.push_back(via);
    }

    Risolutore& r = risolutore();
    r.nuova_decisione();
    Generatore g(seme);
    const auto mondi = ricerca::mondi_pesati(v, par.mondi_scambio, g);
    const size_t migliore = migliore_di(mondi, candidati.size(), par.margine, [&](const Mondo& w, size_t k, int margine) {
        Mondo x = w;
        x.monte = ricerca::a_carte(candidati[k]);
        x.mani[static_cast<size_t>(v.io)] = ricerca::a_carte((mano | monte) & ~candidati[k]);
        if (restituisce) restituzione_rapida(x, v.io, v.detentore_chiamata);
        return gioca_da_capo(r, v, x, v.dichiarazione, par, margine);
    });
    const Insieme via = candidati[migliore];
    Azione a = Azione::scambia();
    Insieme prese = monte & ~via, date = mano & via;
    while (prese != 0 && date != 0) {
        a.coppia(ricerca::codice(std::countr_zero(prese)), ricerca::codice(std::countr_zero(date)));
        prese &= prese - 1;
        date &= date - 1;
    }
    return a;
}

Azione restituzione(const Vista& v, uint64_t seme, const Parametri& par) {
    richiedi_turno(v, Fase::Restituzione);
    std::vector<int> carte;
    for (Carte c = carte_candidate_fuori(v.mano, v.monte); c != 0; c &= c - 1) carte.push_back(std::countr_zero(c));
    if (carte.size() == 1) return Azione::restituisci(carte[0]);
    Risolutore& r = risolutore();
    r.nuova_decisione();
    Generatore g(seme);
    const auto mondi = ricerca::mondi_pesati(v, par.mondi_restituzione, g);
    const size_t migliore = migliore_di(mondi, carte.size(), par.margine, [&](const Mondo& w, size_t k, int margine) {
        Mondo x = w;
        x.mani[static_cast<size_t>(v.io)] &= ~bit_carta(carte[k]);
        x.mani[static_cast<size_t>(v.detentore_chiamata)] |= bit_carta(carte[k]);
        return gioca_da_capo(r, v, x, v.dichiarazione, par, margine);
    });
    return Azione::restituisci(carte[migliore]);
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
