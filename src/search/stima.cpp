#include "stima.h"

#include <bit>
#include <cmath>

namespace velastro::ricerca {

using namespace regole;

namespace {

// Strength above which a sensible player declares Chiamo, Solo, Solissimo (index 3..5), and how
// sharply: a hand of random cards scores about 6, one in four reaches 9.
constexpr std::array<double, 6> SOGLIA = {0, 0, 0, 9.5, 12.5, 15.0};
constexpr double PENDENZA = 1.2;

double sigma(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// How likely a hand of strength f makes the word `detta` after the contract `prima`.
double prob_dichiarazione(double f, int detta, int prima) {
    if (detta >= DICH_CHIAMO && detta > prima)
        return sigma((f - SOGLIA[static_cast<size_t>(detta)]) / PENDENZA);
    // Passing, or accepting (a word below the contract is the same): the hand was not strong
    // enough to outbid. Strong hands still pass now and then.
    const int sopra = std::max(prima + 1, DICH_CHIAMO);
    if (sopra > DICH_SOLISSIMO) return 1.0;
    return 1.0 - 0.9 * sigma((f - SOGLIA[static_cast<size_t>(sopra)]) / PENDENZA);
}

// The cards player p was dealt, as far as deal w shows them: what it holds and has played,
// with the called card back where it came from. The exchange is not undone.
Carte mano_distribuita(const esperto::Vista& v, const Mondo& w, int p) {
    Carte h = w.mani[static_cast<size_t>(p)] | v.giocate_da[static_cast<size_t>(p)];
    if (v.carta_chiamata != 0 && v.detentore_chiamata != 0) {
        if (p == v.detentore_chiamata) {
            h |= bit_carta(v.carta_chiamata);
            if (v.carta_restituita != v.carta_chiamata) h &= ~bit_carta(v.carta_restituita);
        } else if (p == v.dichiarante) {
            if (v.carta_restituita != v.carta_chiamata) h &= ~bit_carta(v.carta_chiamata);
            h |= bit_carta(v.carta_restituita);
        }
    }
    return h;
}

}  // namespace

double forza_mano(Carte mano) {
    double f = 0;
    for (int s = 1; s <= 4; ++s) {
        const Carte m = mano & carte_del_seme(s);
        const int n = std::popcount(m);
        const bool tre = m & bit_carta(Codice(s, 3)), due = m & bit_carta(Codice(s, 2)), asso = m & bit_carta(Codice(s, 1));
        f += 3.0 * tre + 2.0 * due + 1.5 * asso + std::max(0, n - 3);
    }
    return f;
}

double verosimiglianza(const esperto::Vista& v, const Mondo& w) {
    double peso = 1.0;
    // Declarations, in the order they were made.
    int prima = 0;
    for (int k = 0, p = v.primo; k < 3; ++k, p = p % 3 + 1) {
        const int detta = v.dichiarazioni[static_cast<size_t>(p)];
        if (detta == 0) break;
        if (p != v.io) peso *= prob_dichiarazione(forza_mano(mano_distribuita(v, w, p)), detta, prima);
        if (prima == 0 || (detta > prima && detta != DICH_BUONO)) prima = std::max(prima, detta);
    }
    // Signals of the pair: what the player still held of the suit right after its card is
    // what it holds now plus what it played of the suit later.
    for (size_t i = 0; i < v.giocate.size(); ++i) {
        const esperto::Giocata& g = v.giocate[i];
        if (g.giocatore == v.io || g.giocatore == v.dichiarante || g.segnale == SEGNALE_NESSUNO) continue;
        const int s = Seme(g.carta);
        if (Seme(g.uscita) != s) continue;  // a discard says nothing of its suit
        Carte dopo = w.mani[g.giocatore] & carte_del_seme(s);
        for (size_t j = i + 1; j < v.giocate.size(); ++j)
            if (v.giocate[j].giocatore == g.giocatore && Seme(v.giocate[j].carta) == s) dopo |= bit_carta(v.giocate[j].carta);
        switch (g.segnale) {
            case SEGNALE_VOLO:
                if (dopo != 0) peso *= 0.05;
                break;
            case SEGNALE_STRISCIO:
                if (dopo == 0) peso *= 0.15;
                break;
            case SEGNALE_BUSSO:
                if (g.capo == g.giocatore && !(dopo & (bit_carta(Codice(s, 1)) | bit_carta(Codice(s, 2))))) peso *= 0.3;
                break;
            default:
                break;
        }
    }
    return peso;
}

std::vector<std::pair<Mondo, double>> mondi_pesati(const esperto::Vista& v, int n, Generatore& g) {
    std::vector<std::pair<Mondo, double>> out;
    Campionatore c(v);
    if (!c.possibile() || n <= 0) return out;
    const int tanti = 4 * n;
    std::vector<Mondo> pool;
    std::vector<double> cumulata;
    pool.reserve(static_cast<size_t>(tanti));
    cumulata.reserve(static_cast<size_t>(tanti));
    double totale = 0;
    for (int i = 0; i < tanti; ++i) {
        pool.push_back(c.estrai(g));
        totale += verosimiglianza(v, pool.back());
        cumulata.push_back(totale);
    }
    if (totale <= 0) return out;
    // Systematic resampling; a deal drawn more than once is kept once with its count.
    const double passo = totale / n;
    double u = g.uniforme() * passo;
    size_t j = 0, ultimo = pool.size();
    for (int k = 0; k < n; ++k, u += passo) {
        while (j + 1 < cumulata.size() && cumulata[j] <= u) ++j;
        if (j == ultimo) {
            out.back().second += 1.0 / n;
        } else {
            out.emplace_back(pool[j], 1.0 / n);
            ultimo = j;
        }
    }
    return out;
}

}  // namespace velastro::ricerca
