// Thousands of hands with a person who clicks at random, checking after every hand and trick
// that no card is lost or doubled and that the points add up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "harness.h"

using namespace velastro;
using prova::intero;
using prova::tipo;
using prova::vettore;

namespace {

// Watches a game's log records and checks card bookkeeping on the table it is given.
struct Controllore {
    explicit Controllore(Tavolo& tavolo) : t(tavolo) {}
    Tavolo& t;
    std::set<int> giocate;
    int prese = 0, mani = 0, errori = 0;
    bool contratto_controllato = false;

    void errore(const std::string& cosa) {
        // Only the first ten errors are reported, so a broken run does not flood the output. All
        // are counted.
        if (++errori <= 10) ADD_FAILURE() << cosa;
    }

    void mani_e_monte_intatti() {
        std::multiset<int> carte;
        for (int p = 1; p <= 3; ++p)
            for (int s = 1; s <= 12; ++s) carte.insert(t.Carte_In_Mano[p][s] % GIOCATA);
        for (int i = 37; i <= 40; ++i) carte.insert(t.Mazzo[i]);
        std::set<int> distinte(carte.begin(), carte.end());
        // Three hands of 12 and the four talon positions must hold each of 1 to 40 exactly once.
        if (carte.size() != 40 || distinte.size() != 40 || *distinte.begin() != 1 || *distinte.rbegin() != 40)
            errore("after the contract the hands and the talon do not hold each card once");
    }

    void mappe_uguali_alle_mani() {
        for (int p = 1; p <= 3; ++p)
            for (int c = 1; c <= 40; ++c) {
                bool in_mano = false;
                for (int s = 1; s <= 12; ++s) in_mano |= t.Carte_In_Mano[p][s] == c;
                // For every player and card, the holding map must agree with a scan of that
                // player's hand.
                if (t.Mappa_Semi.ha(p, Seme(c), ValCarta(c)) != in_mano)
                    errore("holding map of player " + std::to_string(p) + " differs from the hand at card " +
                           std::to_string(c));
            }
    }

    void evento(const std::string& r) {
        const std::string ev = tipo(r);
        if (ev == "deal") {
            giocate.clear();
            prese = 0;
            contratto_controllato = false;
        } else if (ev == "play") {
            // Checked once per hand, at the first play, after the contract has been settled.
            if (!contratto_controllato) {
                contratto_controllato = true;
                mani_e_monte_intatti();
            }
            const int c = static_cast<int>(intero(r, "card"));
            if (!giocate.insert(c).second) errore("card played twice: " + r);
        } else if (ev == "trick") {
            ++prese;
            mappe_uguali_alle_mani();
        } else if (ev == "result") {
            ++mani;
            // A full hand plays 36 cards in 12 tricks, and no card from talon positions 37 to 40
            // may appear among them.
            if (giocate.size() != 36 || prese != 12) errore("a hand without 36 cards in 12 tricks");
            for (int i = 37; i <= 40; ++i)
                if (giocate.count(t.Mazzo[i])) errore("a talon card was played");
            const auto terzi = vettore(r, "card_points_thirds");
            // Points in thirds: 35 thirds is 11 2/3.
            if (terzi.size() != 3 || terzi[0] + terzi[1] + terzi[2] != 35) errore("card points do not add to 11 2/3: " + r);
            const auto punti = vettore(r, "points");
            if (punti.size() != 3 || punti[0] + punti[1] + punti[2] != 0) errore("match points do not sum to zero: " + r);
            const auto totali = vettore(r, "totals");
            for (int p = 1; p <= 3; ++p) {
                long somma = 0;
                // Each player's rounded per-hand points, summed over all hands, must equal both
                // the logged total and t.Totale.
                for (int k = 1; k <= t.Numero_Mano; ++k) somma += std::lround(t.Punti_Mano(p, k));
                if (totali.size() != 3 || somma != totali[static_cast<size_t>(p - 1)] || somma != t.Totale[p])
                    errore("totals are not the sum of the hands' points: " + r);
            }
        }
    }
};

void gioca_a_caso(uint64_t seme, int mani) {
    prova::Partita p("", "random", seme);
    Controllore c(p.t);
    p.registro.osservatore = [&](const std::string& r) { c.evento(r); };
    // gioca returns 0 on success. Otherwise stallo describes where play stopped.
    ASSERT_EQ(p.gioca(mani), 0) << "seed " << seme << ": " << p.stallo;
    EXPECT_EQ(c.mani, mani);
    EXPECT_EQ(c.errori, 0) << "seed " << seme;
}

}  // namespace

TEST(Resistenza, DuemilaManiConUnaPersonaACaso) {
    // Four seeds of 500 hands each make 2000 hands.
    for (uint64_t seme : {11u, 12u, 13u, 14u}) gioca_a_caso(seme, 500);
}

TEST(Resistenza, PersonaAutomaticaPartiteLunghe) {
    prova::Partita p("", "auto", 5);
    Controllore c(p.t);
    p.registro.osservatore = [&](const std::string& r) { c.evento(r); };
    ASSERT_EQ(p.gioca(300), 0) << p.stallo;
    EXPECT_EQ(c.errori, 0);
}
