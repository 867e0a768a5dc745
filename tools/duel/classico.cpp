/*
 * Chooses each computer decision by fixed rules from a read-only hand. Giocatore copies one seat's
 * holding map and slot row, and the pickers choose cards from that copy by fixed value orders. The
 * bid, call, exchange, return and card-play functions build on those pickers. decidi dispatches on
 * m.fase. During play, when the rules name no card, it falls back to carta_a_caso. The exchange,
 * the return and that fallback consume draws from the caller's Dado, so the order of calls fixes
 * the sequence of draws.
 */
#include "classico.h"

#include <array>
#include <bit>
#include <initializer_list>
#include <utility>
#include <vector>

namespace velastro::classico {

using namespace regole;

namespace {

using Riga = std::array<uint8_t, SLOT_MANO>;

// A player as the fixed rules see it: its holding map and its slots.
struct Giocatore {
    int p = 0;
    Carte mappa = 0;
    // Slots are numbered from 1. trovo and the scans below never read index 0.
    Riga riga{};

    bool ce(int s, int v) const { return (mappa & bit_carta(Codice(s, v))) != 0; }
    int tops(int s) const { return ce(s, 1) + ce(s, 2) + ce(s, 3); }
    int quante(int s) const { return std::popcount(mappa & carte_del_seme(s)); }
    // The first slot 1..n holding `codice` unplayed, 0 if none.
    int trovo(int codice, int n) const {
        // Clamps n so the slot scan stays inside the array whatever the caller passes.
        if (n > SLOT_MANO - 1) n = SLOT_MANO - 1;
        for (int s = 1; s <= n; ++s)
            if (riga[static_cast<size_t>(s)] == codice) return s;
        return 0;
    }
    // Gives the code only when it sits unplayed in slots 1..n, so a card the map shows but the row
    // lacks yields 0.
    int carta_se_c_e(int codice, int n = 12) const { return trovo(codice, n) != 0 ? codice : 0; }
};

Giocatore giocatore(const Mano& m, int p) { return {p, m.mappa[static_cast<size_t>(p)], m.carte_in_mano[static_cast<size_t>(p)]}; }

bool uscita(const Mano& m, int s, int v) { return (m.giocate & bit_carta(Codice(s, v))) != 0; }

bool nel_monte(const Mano& m, int codice) {
    for (uint8_t c : m.monte)
        if (c == codice) return true;
    return false;
}

// ---- pickers ------------------------------------------------------------------------------

int la_maggiore(const Giocatore& g, int s) {
    if (g.quante(s) == 0) return 0;
    // Tries the three top values first, then 10 down to 4, and returns the first card held.
    for (int v : {1, 2, 3, 10, 9, 8, 7, 6, 5, 4})
        if (g.ce(s, v)) return g.carta_se_c_e(Codice(s, v));
    return 0;
}

int la_minore(const Giocatore& g, int s) {
    if (g.quante(s) == 0) return 0;
    // Tries the low values 4..10 first, then 2, 3 and lastly 1.
    for (int v : {4, 5, 6, 7, 8, 9, 10, 2, 3, 1})
        if (g.ce(s, v)) return g.carta_se_c_e(Codice(s, v));
    return 0;
}

int una_maggiore(const Giocatore& g, int s) {
    // An empty suit leaves valore at 3. The result is then the 3's code only if a slot holds it,
    // otherwise 0.
    int valore = 3;
    for (int v : {10, 9, 8, 7, 6, 5, 4, 1, 2, 3})
        if (g.ce(s, v)) {
            valore = v;
            break;
        }
    return g.carta_se_c_e(Codice(s, valore));
}

// The card to give away among slots 1..n: a low card from a suit whose top cards it leaves
// best guarded.
int una_minore(const Giocatore& g, int n, Dado* dado) {
    // Pass 1 accepts only suits with no top card. Each later pass allows more tops, and pass 8
    // accepts any suit. For example, with ace and 4 in suit 1 and 2 and 5 in suit 2, pass 1 fails
    // both suits (suit 1 holds the ace, suit 2 the 2). Pass 2 rejects suit 1 for its ace and
    // accepts suit 2, which lacks ace and 3, so the 5 of suit 2 is chosen.
    auto accetta = [&](int passata, int s) {
        const bool asso = g.ce(s, 1), due = g.ce(s, 2), tre = g.ce(s, 3);
        switch (passata) {
            case 1: return !asso && !due && !tre;
            case 2: return !asso && !tre;
            case 3: return !asso && !due;
            case 4: return !due && !tre;
            case 5: return !asso;
            case 6: return !due;
            case 7: return !tre;
            default: return true;
        }
    };
    int codice = 0;
    for (int passata = 1; passata <= 8 && !codice; ++passata)
        for (int s = 1; s <= 4 && !codice; ++s) {
            if (!accetta(passata, s)) continue;
            for (int v = 4; v <= 10; ++v)
                if (g.ce(s, v)) {
                    codice = Codice(s, v);
                    break;
                }
        }
    // Reached only when no suit holds a value 4..10. The first suit holding any top card gives its
    // 2, else its 3, else its ace.
    for (int s = 1; s <= 4 && !codice; ++s)
        for (int v : {2, 3, 1})
            if (g.ce(s, v)) {
                codice = Codice(s, v);
                break;
            }
    // The slot search is confined to 1..m, with m clamped to 0..SLOT_MANO-1.
    const int m = n < 0 ? 0 : (n > SLOT_MANO - 1 ? SLOT_MANO - 1 : n);
    int slot = codice ? g.trovo(codice, m) : 0;
    if (slot == 0 && m > 0) {
        // The map shows no card: the table draws a slot.
        for (int tentativo = 0; dado && tentativo < 10000 && slot == 0; ++tentativo) {
            // Because uniforme() is in [0, 1), s lies in 1..m. The draw accepts only an unplayed
            // card of value 4 or more. With no dado, only the linear scan below runs, and it
            // accepts any unplayed card.
            const int s = static_cast<int>(m * dado->uniforme()) + 1;
            const int c = g.riga[static_cast<size_t>(s)];
            if (c >= 1 && c < GIOCATA && ValCarta(c) >= 4) slot = s;
        }
        for (int s = 1; s <= m && slot == 0; ++s) {
            const int c = g.riga[static_cast<size_t>(s)];
            if (c >= 1 && c < GIOCATA) slot = s;
        }
    }
    // Returns the card read from the slot rather than codice, because the random draw may have
    // chosen a different card.
    return slot ? g.riga[static_cast<size_t>(slot)] : 0;
}

// ---- declaration, call, exchange, return --------------------------------------------------

int valuta_dichiarazione(const Mano& m, const Giocatore& g) {
    std::array<int, 5> ordinati{};
    for (int s = 1; s <= 4; ++s) {
        const int t = g.tops(s);
        // Only suits with two or three top cards count. The score below is that count times the
        // suit's length.
        ordinati[static_cast<size_t>(s)] = t >= 2 ? t : 0;
    }
    int migliore = 0, seme = 0;
    for (int s = 1; s <= 4; ++s)
        if (ordinati[static_cast<size_t>(s)] * g.quante(s) > migliore) {
            migliore = ordinati[static_cast<size_t>(s)] * g.quante(s);
            seme = s;
        }
    // For example, two tops in a four-card suit score 8, and three tops in a three-card suit score
    // 9. Scores 10, 11, and 13 or more with only two tops fall through to a pass.
    if (migliore == 8 || migliore == 9) return DICH_CHIAMO;
    if (migliore == 12) return seme == 3 ? DICH_CHIAMO : DICH_PASSO;
    // Needs all three tops in a suit of five or more cards. The 10 in hand gives Solissimo, the 10
    // in the talon gives Solo, and otherwise the seat calls.
    if (migliore >= 13 && ordinati[static_cast<size_t>(seme)] == 3) {
        if (g.ce(seme, 10)) return DICH_SOLISSIMO;
        if (nel_monte(m, Codice(seme, 10))) return DICH_SOLO;
        return DICH_CHIAMO;
    }
    return DICH_PASSO;
}

int dichiarazione(const Mano& m) {
    const int d = valuta_dichiarazione(m, giocatore(m, m.turno));
    // Once someone has declared Chiamo or higher, a bid not numerically above it becomes
    // DICH_BUONO.
    if (m.dichiarazione >= DICH_CHIAMO && d <= m.dichiarazione) return DICH_BUONO;
    return d;
}

int carta_da_chiamare(const Mano& m) {
    const Giocatore g = giocatore(m, m.dichiarante);
    if (!ha_da_chiamare(m)) return 0;
    // The first suit holding one or two tops gives its lowest missing top. For example, ace and 3
    // of suit 2 with no tops in suit 1 calls the 2 of suit 2.
    for (int s = 1; s <= 4; ++s) {
        const int t = g.tops(s);
        if (t == 1 || t == 2)
            for (int v = 1; v <= 3; ++v)
                if (!g.ce(s, v)) return Codice(s, v);
    }
    // With every suit at zero or three tops, the seat calls the 3 of suit 1 if missing, else the
    // first missing top found.
    if (!g.ce(1, 3)) return Codice(1, 3);
    for (int s = 1; s <= 4; ++s)
        for (int v = 1; v <= 3; ++v)
            if (!g.ce(s, v)) return Codice(s, v);
    return 0;
}

// The exchange step by step as the table makes it: the talon's top cards and the called card
// first, then the court cards of the called suit, each for the card the low-card picker gives
// away. A card taken is not entered in the map, so it is never given back; a card put back can
// be taken again by the second pass.
std::vector<std::pair<int, int>> passi(const Mano& m, Dado& dado) {
    const int D = m.dichiarante;
    Giocatore g = giocatore(m, D);
    std::array<uint8_t, 4> monte = m.monte;
    const int chiamata = m.carta_chiamata;
    const int colonna = m.detentore_chiamata != 0 ? 17 : 16;
    std::vector<std::pair<int, int>> passi;
    int n = colonna;
    auto prendi = [&](int i) {
        const int c = monte[static_cast<size_t>(i)];
        // The give-away is chosen and cleared from the copied map before its slot is looked up.
        // The same card therefore cannot be picked twice, while the card taken is never added to
        // the map.
        const int d = una_minore(g, n, &dado);
        if (d < 1 || d > NUM_CARTE) return;
        g.mappa &= ~bit_carta(d);
        const int slot = g.trovo(d, n);
        // A give-away not found in slots 1..n records no step, and the talon place keeps its card.
        if (slot == 0) return;
        g.riga[static_cast<size_t>(slot)] = static_cast<uint8_t>(c);
        monte[static_cast<size_t>(i)] = static_cast<uint8_t>(d);
        passi.emplace_back(c, d);
    };
    auto chiamata_nel_monte = [&] {
        const int codice = Codice(Seme(chiamata), ValCarta(chiamata));
        for (uint8_t c : monte)
            if (c == codice) return true;
        return false;
    };
    int prese = 0;
    for (int i = 0; i < 4; ++i) {
        const int c = monte[static_cast<size_t>(i)];
        // The first pass takes the called card and any talon card of value 3 or less.
        if (c != chiamata && ValCarta(c) > 3) continue;
        ++prese;
        // Recomputed before each take, since an earlier take may have removed the called card from
        // the talon.
        n = chiamata_nel_monte() ? 12 : 13;
        prendi(i);
    }
    // In this pass n keeps the value from the last first-pass take, or colonna when nothing was
    // taken. The talon copy already holds the cards put back, so those can be taken again.
    if (prese < 4 && chiamata != 0)
        for (int i = 0; i < 4; ++i) {
            const int c = monte[static_cast<size_t>(i)];
            if (c == chiamata || ValCarta(c) <= 3) continue;
            if (Seme(c) == Seme(chiamata) && ValCarta(c) >= 8) prendi(i);
        }
    return passi;
}

// The exchange as one action. The rules take at most four pairs; the table's two passes may
// make more steps (a card put back and taken again), and then the same cards go in and out of
// the talon by one pair per talon place changed.
Azione scambio(const Mano& m, Dado& dado) {
    const auto sequenza = passi(m, dado);
    Azione a = Azione::scambia();
    if (sequenza.size() <= 4) {
        for (const auto& [presa, data] : sequenza) a.coppia(presa, data);
        return a;
    }
    std::array<uint8_t, 4> monte = m.monte;
    // Replays every step on a talon copy, replacing the first place that holds the card taken. A
    // card put back and later taken again therefore nets out, and only the places whose final card
    // differs from the start yield pairs.
    for (const auto& [presa, data] : sequenza)
        for (uint8_t& c : monte)
            if (c == presa) {
                c = static_cast<uint8_t>(data);
                break;
            }
    for (size_t i = 0; i < 4; ++i)
        if (monte[i] != m.monte[i]) a.coppia(m.monte[i], monte[i]);
    return a;
}

int restituzione(const Mano& m, Dado& dado) {
    // The declarer's map after its exchange: the cards it put back are gone, those it took were
    // never marked (the person's seat does not keep its map through the exchange, so it is
    // rebuilt so from the hand).
    Giocatore g = giocatore(m, m.dichiarante);
    // Only slots 1..13 holding a valid code count. Anding this into the map drops the cards put
    // back.
    Carte mano = 0;
    for (int s = 1; s <= 13; ++s) {
        const int c = g.riga[static_cast<size_t>(s)];
        if (c >= 1 && c <= NUM_CARTE) mano |= bit_carta(c);
    }
    g.mappa &= mano;
    return una_minore(g, 13, &dado);
}

// ---- card play ----------------------------------------------------------------------------

bool vincente(const Mano& m, int codice) {
    // The card wins only if no other seat's table card has greater Forza. Equal strength still
    // counts as winning.
    for (int i = 1; i <= 3; ++i)
        if (i != m.turno && Forza[ValCarta(codice)] < Forza[ValCarta(m.carte_tavolo[static_cast<size_t>(i)])]) return false;
    return true;
}

int scelta_solo(const Mano& m, const Giocatore& g) {
    bool fermo = false;
    for (int S = 1; S <= 4 && !fermo; ++S) {
        // An empty suit is skipped. A held suit with no top card ends the search, and the function
        // returns 0.
        if (g.quante(S) == 0) continue;
        auto tiene = [&](int v) { return g.ce(S, v); };
        auto out = [&](int v) { return uscita(m, S, v); };
        const bool re_sicuro = tiene(10) || nel_monte(m, Codice(S, 10));
        bool prendi = false;
        switch (g.tops(S)) {
            case 0:
                fermo = true;
                break;
            case 3:
                prendi = tiene(10) || out(10) || nel_monte(m, Codice(S, 10));
                break;
            case 2: {
                // Picks the missing top, checking the 3 first, then the 2, and defaulting to the
                // ace.
                int manca = 1;
                if (!tiene(3)) manca = 3;
                else if (!tiene(2)) manca = 2;
                prendi = (out(manca) && re_sicuro) || out(10);
                break;
            }
            case 1:
                // A single top is led only once the other two tops of its suit have been played.
                prendi = (tiene(1) && out(2) && out(3)) || (tiene(2) && out(1) && out(3)) || (tiene(3) && out(1) && out(2));
                break;
            default:
                break;
        }
        if (prendi) return la_maggiore(g, S);
    }
    return 0;
}

SceltaCarta scelta_coppia(const Mano& m, const Giocatore& g) {
    SceltaCarta r;
    r.seme_busso = m.seme_busso;
    int scelto = 0;
    // A pending Busso memory sends the lead back to that suit's highest card and clears the
    // memory.
    if (m.seme_busso != 0) {
        scelto = m.seme_busso;
        r.carta = la_maggiore(g, scelto);
        r.seme_busso = 0;
    } else {
        std::array<int, 5> ordinati{};
        for (int s = 1; s <= 4; ++s)
            if (g.quante(s) >= 1) ordinati[static_cast<size_t>(s)] = g.tops(s);
        bool fermo = false;
        // Here a suit with no tops ends the search whether or not it is held, because ordinati
        // stays 0 for empty suits.
        for (int S = 1; S <= 4 && scelto == 0 && !fermo; ++S) {
            auto tiene = [&](int v) { return g.ce(S, v); };
            auto out = [&](int v) { return uscita(m, S, v); };
            enum { Niente, Forte, Debole } gioca = Niente;
            bool bussa = false;
            switch (ordinati[static_cast<size_t>(S)]) {
                case 0:
                    fermo = true;
                    break;
                case 3:
                    if (tiene(10) || out(10)) gioca = Forte;
                    break;
                case 2:
                    if (tiene(1) && tiene(2)) {
                        if (out(3) && out(10)) gioca = Forte;
                        else if (g.quante(S) > 2) {
                            gioca = Debole;
                            bussa = true;
                        }
                    } else if (tiene(1) && tiene(3)) {
                        if (out(2)) gioca = Forte;
                        else if (g.quante(S) > 2) gioca = Debole;
                    } else if (out(1)) {
                        gioca = g.quante(S) <= 2 ? Debole : Forte;
                    }
                    break;
                case 1:
                    if ((tiene(1) && out(2) && out(3)) || (tiene(2) && out(1) && out(3)) || (tiene(3) && out(1) && out(2)))
                        gioca = Forte;
                    break;
                default:
                    break;
            }
            if (gioca == Niente) continue;
            scelto = S;
            r.carta = gioca == Forte ? la_maggiore(g, S) : la_minore(g, S);
            if (bussa) r.segnale = SEGNALE_BUSSO;
        }
    }
    if (scelto == 0) {
        r.carta = 0;
        return r;
    }
    // A Busso signal takes precedence. Otherwise the led suit's length decides: one card gives
    // VOLO, more gives STRISCIO.
    if (r.segnale == SEGNALE_NESSUNO) {
        const int n = g.quante(scelto);
        if (n == 1) r.segnale = SEGNALE_VOLO;
        else if (n > 1) r.segnale = SEGNALE_STRISCIO;
    }
    return r;
}

int risposta_solo(const Mano& m, const Giocatore& g) {
    const int S = Seme(m.carte_tavolo[m.di_mano]);
    if (g.quante(S) == 0) return una_minore(g, 12, nullptr);
    for (int slot = 1; slot <= 12; ++slot) {
        const int c = g.riga[static_cast<size_t>(slot)];
        if (c >= 1 && c < GIOCATA && Seme(c) == S && vincente(m, c)) return c;
    }
    return la_minore(g, S);
}

SceltaCarta risposta_coppia(const Mano& m, const Giocatore& g) {
    SceltaCarta r;
    r.seme_busso = m.seme_busso;
    r.segue = true;
    const int D = m.dichiarante;
    // P is the other member of the pair, taken from m.coppia.
    const int P = m.coppia[1] == m.turno ? m.coppia[2] : m.coppia[1];
    const int S = Seme(m.carte_tavolo[m.di_mano]);
    const bool asso_sul_tavolo = ValCarta(m.carte_tavolo[static_cast<size_t>(D)]) == 1 ||
                                 ValCarta(m.carte_tavolo[static_cast<size_t>(P)]) == 1;
    // True when the declarer or the partner has put an ace on the table and this seat holds the 2
    // or 3 of the led suit.
    const bool cattura = asso_sul_tavolo && (g.ce(S, 2) || g.ce(S, 3));
    auto segnala = [&] {
        const int n = g.quante(S);
        if (n == 1) r.segnale = SEGNALE_VOLO;
        else if (n > 1) r.segnale = SEGNALE_STRISCIO;
    };
    // When answering a partner's Busso, the seat plays high, remembers the suit for the pair's
    // next lead, and drops that memory on a capture.
    if (m.segnale[static_cast<size_t>(P)] == SEGNALE_BUSSO) {
        r.carta = la_maggiore(g, S);
        r.seme_busso = S;
        segnala();
        if (cattura) r.seme_busso = 0;
        return r;
    }
    // When void, the seat plays una_maggiore only when both the declarer and the partner have
    // played and the partner's card is the stronger. Otherwise it discards with una_minore.
    if (g.quante(S) == 0) {
        const int cd = m.carte_tavolo[static_cast<size_t>(D)], cp = m.carte_tavolo[static_cast<size_t>(P)];
        if (cd == 0 || cp == 0) r.carta = una_minore(g, 12, nullptr);
        else if (Forza[ValCarta(cp)] > Forza[ValCarta(cd)]) r.carta = una_maggiore(g, S);
        else r.carta = una_minore(g, 12, nullptr);
        return r;
    }
    r.carta = la_maggiore(g, S);
    segnala();
    if (cattura) {
        r.seme_busso = 0;
        return r;
    }
    // The signal set from the high card stays with the low card actually played.
    r.carta = la_minore(g, S);
    return r;
}

}  // namespace

std::vector<std::pair<int, int>> passi_scambio(const Mano& m, Dado& dado) { return passi(m, dado); }

SceltaCarta scelta_carta(const Mano& m) {
    const int P = m.turno;
    const Giocatore g = giocatore(m, P);
    const bool guida = P == m.di_mano;
    SceltaCarta r;
    r.seme_busso = m.seme_busso;
    if (guida) {
        if (P == m.dichiarante) r.carta = scelta_solo(m, g);
        else r = scelta_coppia(m, g);
        r.segue = false;
        // On the last trick the first unplayed slot is played whatever the rules chose.
        if (m.carte_giocate + 1 > 33) {
            // The last trick: the one card left, whatever the rules chose.
            r.carta = 0;
            for (int s = 1; s <= 12; ++s)
                if (g.riga[static_cast<size_t>(s)] < GIOCATA) {
                    r.carta = g.riga[static_cast<size_t>(s)];
                    break;
                }
        } else if (r.carta == 0) {
            r.carta = una_minore(g, 12, nullptr);
        }
    } else if (P == m.dichiarante) {
        r.carta = risposta_solo(m, g);
        r.segue = true;
    } else {
        r = risposta_coppia(m, g);
    }
    return r;
}

bool estraibile(const Mano& m, bool segue, int carta) {
    const Giocatore g = giocatore(m, m.turno);
    // The card must sit unplayed in slots 1..12.
    if (carta < 1 || carta > NUM_CARTE || g.trovo(carta, 12) == 0) return false;
    const int seme_uscito = segue ? Seme(m.carte_tavolo[m.di_mano]) : 0;
    // Holding the led suit forces following it.
    if (segue && g.quante(seme_uscito) != 0 && Seme(carta) != seme_uscito) return false;
    if (ValCarta(carta) >= 4) return true;
    const int t = Seme(carta);
    // A top card may be drawn only when its suit holds nothing but tops. For example, ace and 5
    // give 2 > 1, so the ace is refused.
    return g.quante(t) <= g.tops(t);
}

int carta_a_caso(const Mano& m, bool segue, Dado& dado) {
    const Giocatore g = giocatore(m, m.turno);
    // Draws slots 1..12 at random and keeps the first acceptable card. After 100000 failures, a
    // linear scan takes the first unplayed card that follows suit when it can.
    for (int tentativo = 0; tentativo < 100000; ++tentativo) {
        const int s = static_cast<int>(dado.uniforme() * 12) + 1;
        const int c = g.riga[static_cast<size_t>(s)];
        if (c >= GIOCATA || c < 1) continue;
        if (estraibile(m, segue, c)) return c;
    }
    const int seme_uscito = segue ? Seme(m.carte_tavolo[m.di_mano]) : 0;
    for (int s = 1; s <= 12; ++s) {
        const int c = g.riga[static_cast<size_t>(s)];
        if (c >= 1 && c < GIOCATA && (!segue || g.quante(seme_uscito) == 0 || Seme(c) == seme_uscito)) return c;
    }
    return 0;
}

Decisione decidi(const Mano& m, Dado& dado) {
    Decisione d;
    // Outside play the Busso memory passes through unchanged. Phases not listed leave a
    // default-constructed action.
    d.seme_busso = m.seme_busso;
    switch (m.fase) {
        case Fase::Dichiarazioni:
            d.azione = Azione::dichiara(dichiarazione(m));
            break;
        case Fase::Chiamata:
            d.azione = Azione::chiama(carta_da_chiamare(m));
            break;
        case Fase::Scambio:
            d.azione = scambio(m, dado);
            break;
        case Fase::Restituzione:
            d.azione = Azione::restituisci(restituzione(m, dado));
            break;
        case Fase::Gioco: {
            const SceltaCarta s = scelta_carta(m);
            // Only a card the rules leave unnamed consumes draws from dado.
            const int c = s.carta != 0 ? s.carta : carta_a_caso(m, s.segue, dado);
            d.azione = Azione::gioca(c, s.segnale);
            d.seme_busso = s.seme_busso;
            break;
        }
        default:
            break;
    }
    return d;
}

}  // namespace velastro::classico
