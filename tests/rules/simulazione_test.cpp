// Random hands on the model alone: random deals, declarations, calls, exchanges, returns and
// cards with signals, checking after every step what must hold whoever plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "rules/mano.h"

using namespace velastro;
using namespace velastro::regole;

namespace {

struct Generatore {  // splitmix64
    uint64_t s;
    // The state only advances by a fixed step before mixing, so copying a Generatore copies every
    // later draw; the copy test relies on this.
    uint64_t prossimo() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Result runs from 0 to n-1 by remainder; n must be positive, since n = 0 divides by zero.
    int intero(int n) { return static_cast<int>(prossimo() % static_cast<uint64_t>(n)); }
};

// Deck in slots 1 to 40 with slot 0 left at 0; random dealer 1 to 3, two random options and a last
// argument from 0 to 4.
Mano mano_a_caso(Generatore& g) {
    std::array<int16_t, 41> mazzo{};
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    // Fisher–Yates from the top: slot i swaps with one of slots 1 to i, and slot 1 alone needs no
    // swap.
    for (int i = 40; i > 1; --i) std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(1 + g.intero(i))]);
    const Opzioni o{g.intero(2) == 0, g.intero(2) == 0};
    return distribuisci(mazzo, 1 + g.intero(3), o, g.intero(5));
}

// Any legal decision: an exchange of up to four pairs (a card put back may be taken again), any
// listed action otherwise, and any signal with a card.
Azione azione_a_caso(const Mano& m, Generatore& g) {
    // The exchange is built by hand from copies of the talon and of the declarer's cards, read
    // from 13 slots when a call holder is set and from 12 otherwise.
    if (m.fase == Fase::Scambio) {
        Azione a = Azione::scambia();
        std::array<uint8_t, 4> monte = m.monte;
        std::vector<int> mano;
        for (int s = 1; s <= (m.detentore_chiamata != 0 ? 13 : 12); ++s) {
            const int c = m.carte_in_mano[m.dichiarante][static_cast<size_t>(s)];
            if (c >= 1 && c <= NUM_CARTE) mano.push_back(c);
        }
        // From 0 to 4 pairs, each swapping the copies, so a later pair may take back a card just
        // put down. The hand copy must not be empty.
        for (int k = g.intero(5); k > 0; --k) {
            const auto t = static_cast<size_t>(g.intero(4));
            const auto h = static_cast<size_t>(g.intero(static_cast<int>(mano.size())));
            a.coppia(monte[t], mano[h]);
            const int presa = monte[t];
            monte[t] = static_cast<uint8_t>(mano[h]);
            mano[h] = presa;
        }
        return a;
    }
    std::array<Azione, 13> azioni;
    const int n = azioni_legali(m, azioni);
    EXPECT_GT(n, 0);
    // Uniform pick among the listed actions; a play then gets a signal from 0 to 3.
    Azione a = azioni[static_cast<size_t>(g.intero(n))];
    if (a.tipo == Azione::Gioca) a.segnale = static_cast<uint8_t>(g.intero(4));
    return a;
}

// The cards the player to move may play, worked out from the slots alone.
Carte legali_dalle_slot(const Mano& m) {
    Carte tenute = 0;
    for (int s = 1; s <= 12; ++s) {
        const int c = m.carte_in_mano[m.turno][static_cast<size_t>(s)];
        if (c >= 1 && c <= NUM_CARTE) tenute |= bit_carta(c);
    }
    const int uscita = m.carte_tavolo[m.di_mano];
    // The leader, or a player facing no led card, may play any held card; otherwise the led suit
    // must be followed, and a void player may play anything.
    if (m.turno == m.di_mano || uscita == 0) return tenute;
    Carte seguono = 0;
    for (int c = 1; c <= NUM_CARTE; ++c)
        if ((tenute & bit_carta(c)) && Seme(c) == Seme(uscita)) seguono |= bit_carta(c);
    return seguono ? seguono : tenute;
}

// The led card starts as winner, and only a card of the led suit with strictly higher Forza
// replaces it, so off-suit cards never win.
int vincitore_atteso(const std::array<uint8_t, 4>& carte, int capo) {
    int w = capo;
    for (int p = 1; p <= 3; ++p)
        if (Seme(carte[static_cast<size_t>(p)]) == Seme(carte[static_cast<size_t>(capo)]) &&
            Forza[ValCarta(carte[static_cast<size_t>(p)])] > Forza[ValCarta(carte[static_cast<size_t>(w)])])
            w = p;
    return w;
}

// One step with every check of the state before it; false once the hand is over.
bool passo(Mano& m, Generatore& g) {
    if (!coerente(m)) {
        ADD_FAILURE() << "cards or counts out of place, phase " << static_cast<int>(m.fase) << ", play "
                      << static_cast<int>(m.carte_giocate);
        return false;
    }
    // Nobody to decide ends the loop, whether the hand was played out or passed by all.
    if (chi_decide(m) == 0) return false;
    std::array<Azione, 13> azioni;
    const int n = azioni_legali(m, azioni);
    for (int i = 0; i < n; ++i) EXPECT_TRUE(legale(m, azioni[static_cast<size_t>(i)]));
    if (m.fase == Fase::Gioco) {
        // A legal card exists until the 36th play, and it is the one the slots say.
        const Carte legali = carte_legali(m);
        EXPECT_NE(legali, 0u) << "play " << m.carte_giocate + 1;
        EXPECT_EQ(legali, legali_dalle_slot(m));
        // Cards 0 and NUM_CARTE + 1 are probed too, so out-of-range cards must be refused like
        // illegal held ones.
        for (int c = 0; c <= NUM_CARTE + 1; ++c)
            EXPECT_EQ(legale(m, Azione::gioca(c)), c >= 1 && c <= NUM_CARTE && (legali & bit_carta(c)) != 0) << c;
    }
    // Any other card or kind of action is refused and changes nothing.
    const int carta = g.intero(42), segnale = g.intero(5), codice = g.intero(7);
    const Azione altra[] = {Azione::gioca(carta, segnale), Azione::dichiara(codice), Azione::chiama(carta),
                            Azione::restituisci(carta)};
    // Only refused probes are applied, each on a copy: applica must report failure and leave every
    // field unchanged.
    for (const Azione& x : altra)
        if (!legale(m, x)) {
            Mano copia = m;
            EXPECT_FALSE(applica(copia, x));
            EXPECT_EQ(copia, m);
        }
    const Azione a = azione_a_caso(m, g);
    EXPECT_TRUE(legale(m, a));
    if (a.tipo != Azione::Gioca) {
        applica(m, a);
        return true;
    }
    gioca(m, a.carta, a.segnale);
    if (presa_completa(m)) {
        // Table and leader are saved before chiudi_presa so the winner can be recomputed from
        // them.
        const std::array<uint8_t, 4> tavolo = m.carte_tavolo;
        const int capo = m.di_mano;
        const int prima = m.terzi[1] + m.terzi[2] + m.terzi[3];
        const Presa p = chiudi_presa(m);
        EXPECT_EQ(p.vincitore, vincitore_atteso(tavolo, capo));
        EXPECT_EQ(m.terzi[1] + m.terzi[2] + m.terzi[3], prima + p.terzi);
        // With 12 tricks of 3 cards, the hand ends exactly when the 36th card closes its trick.
        EXPECT_EQ(m.fase == Fase::Finita, m.carte_giocate == 36);
    }
    return true;
}

void verifica_risultato(const Mano& m) {
    ASSERT_EQ(m.fase, Fase::Finita);
    EXPECT_EQ(m.carte_giocate, 36);
    EXPECT_EQ(m.prese[1] + m.prese[2] + m.prese[3], 12);
    const Risultato r = risultato(m);
    const auto D = static_cast<size_t>(m.dichiarante);
    // 35 thirds in all, and the scores sum to zero.
    EXPECT_EQ(r.terzi[1] + r.terzi[2] + r.terzi[3], 35);
    EXPECT_EQ(r.punti[1] + r.punti[2] + r.punti[3], 0);
    EXPECT_EQ(r.vince_dichiarante, r.terzi[D] >= 18);
    EXPECT_EQ(r.cappotto, m.prese[D] == 0 || m.prese[D] == 12);
    // Base 2 for Chiamo, 4 for Solo and 8 otherwise, doubled on cappotto; e.g. a Solo won with all
    // 12 tricks gives the declarer 8 and each other player -4.
    const int base = m.dichiarazione == DICH_CHIAMO ? 2 : m.dichiarazione == DICH_SOLO ? 4 : 8;
    EXPECT_EQ(r.punti[D], (r.vince_dichiarante ? 1 : -1) * base * (r.cappotto ? 2 : 1));
    for (int p = 1; p <= 3; ++p) {
        // carte is in points, so times 3 and rounded it gives back the thirds; 5.333 gives 16.
        EXPECT_EQ(std::lround(r.carte[static_cast<size_t>(p)] * 3), r.terzi[static_cast<size_t>(p)]);
        if (p != m.dichiarante) {
            EXPECT_EQ(r.punti[static_cast<size_t>(p)], -r.punti[D] / 2);
        }
    }
}

}  // namespace

TEST(ManoSimulazione, ManiACasoRispettanoLeRegole) {
    Generatore g{20270101};
    int giocate = 0, annullate = 0;
    // The fixed seed makes the run repeatable, and the loop stops after the first failing hand.
    for (int mano = 0; mano < 4000 && !HasFailure(); ++mano) {
        Mano m = mano_a_caso(g);
        while (passo(m, g)) {
        }
        if (m.fase == Fase::TuttiPasso) {
            ++annullate;
            continue;
        }
        ++giocate;
        verifica_risultato(m);
    }
    // Both kinds of hand were met.
    EXPECT_GT(giocate, 3000);
    EXPECT_GT(annullate, 0);
}

TEST(ManoSimulazione, UnaCopiaGiocataAvantiEUgualeAllOriginale) {
    Generatore g{77};
    for (int mano = 0; mano < 3000 && !HasFailure(); ++mano) {
        Mano m = mano_a_caso(g);
        // A copy taken at any step, mid-trick included, and played on with the same choices.
        const int quando = g.intero(60);
        Mano copia;
        Generatore g_copia{0};
        bool copiata = false;
        // k counts calls of passo. The hand and generator are copied before step k runs, so the
        // copy replays the same choices; no copy is taken if the hand ends before step quando.
        for (int k = 0;; ++k) {
            if (k == quando) {
                copia = m;
                g_copia = g;
                copiata = true;
            }
            if (!passo(m, g)) break;
        }
        if (!copiata) continue;
        while (passo(copia, g_copia)) {
        }
        EXPECT_EQ(copia, m);
        if (m.fase == Fase::Finita) {
            const Risultato a = risultato(m), b = risultato(copia);
            EXPECT_EQ(a.punti, b.punti);
            EXPECT_EQ(a.carte, b.carte);
        }
    }
}
