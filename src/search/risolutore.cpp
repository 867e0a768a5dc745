/*
 * Solves the rest of a hand with every card open. Posizione carries the rules (legal cards,
 * playing a card, who takes a trick), and Risolutore runs an alpha-beta search of the declarer's
 * score from here on, counted in thirds (modo 0) or in tricks (modo 1). Each public query loads a
 * Posizione with carica; cerca then plays and unplays cards in place on the solver's own copy of
 * the hands and table. At each trick's start results go into a table keyed by the relative order
 * of the cards left, so transposed positions share work, and nuova_decisione retires old entries
 * between decisions.
 */
#include "risolutore.h"

#include <algorithm>

namespace velastro::ricerca {

namespace {

// One splitmix64 step, constexpr so the key table below is filled at compile time.
constexpr uint64_t mescola(uint64_t& s) {  // splitmix64
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Random keys per card and holder, per leader, per declarer, per talon value (masked to 64) and
// per mode, combined by XOR to hash positions.
struct Chiavi {
    uint64_t carta[40][3];
    uint64_t capo[3];
    uint64_t dich[3];
    uint64_t monte[64];
    uint64_t modo[2];
};

// A fixed seed makes the keys, and with them the table's behaviour, the same on every run.
constexpr Chiavi CHIAVI = [] {
    Chiavi k{};
    uint64_t s = 0x5EED0F7A5C0DEull;
    for (auto& c : k.carta)
        for (auto& x : c) x = mescola(s);
    for (auto& x : k.capo) x = mescola(s);
    for (auto& x : k.dich) x = mescola(s);
    for (auto& x : k.monte) x = mescola(s);
    for (auto& x : k.modo) x = mescola(s);
    return k;
}();

// The table holds 2^17 entries, indexed by the key's low 17 bits.
constexpr int BIT_TABELLA = 17;

// Point class of a rank: nothing, a third, an Asso.
constexpr std::array<int, 10> CLASSE = {0, 0, 0, 0, 1, 1, 1, 2, 1, 1};

}  // namespace

// The highest card of the suit led wins; a card of another suit never takes the trick, and empty
// seats (-1) are skipped.
int vincitore_presa(const std::array<int8_t, 3>& tavolo, int capo) {
    const int uscita = tavolo[static_cast<size_t>(capo)];
    const int s = seme_i(uscita);
    int w = capo, alta = uscita;
    for (int q = 0; q < 3; ++q) {
        const int c = tavolo[static_cast<size_t>(q)];
        if (c >= 0 && seme_i(c) == s && c > alta) {
            alta = c;
            w = q;
        }
    }
    return w;
}

// A player must follow the suit led when it can; the leader, or anyone facing no lead, may play
// any card.
Insieme Posizione::legali() const {
    const Insieme m = mano[static_cast<size_t>(turno)];
    const int uscita = tavolo[static_cast<size_t>(capo)];
    if (turno == capo || uscita < 0) return m;
    const Insieme f = m & SEME_I(seme_i(uscita));
    return f != 0 ? f : m;
}

void Posizione::gioca(int i) {
    const auto t = static_cast<size_t>(turno);
    mano[t] &= ~bit_i(i);
    tavolo[t] = static_cast<int8_t>(i);
    // Until three cards are down the turn just passes to the next seat.
    if (sul_tavolo() < 3) {
        turno = static_cast<int8_t>((turno + 1) % 3);
        return;
    }
    const int w = vincitore_presa(tavolo, capo);
    int punti = terzi_i(tavolo[0]) + terzi_i(tavolo[1]) + terzi_i(tavolo[2]);
    // A trick that empties every hand is the last, and it also earns 3 plus the talon's thirds.
    if (mano[0] == 0 && mano[1] == 0 && mano[2] == 0) punti += 3 + terzi_monte;
    if (w == dich) {
        terzi_d = static_cast<int8_t>(terzi_d + punti);
        ++prese_d;
    } else {
        terzi_c = static_cast<int8_t>(terzi_c + punti);
        ++prese_c;
    }
    tavolo = {-1, -1, -1};
    // The trick's winner leads the next one.
    capo = turno = static_cast<int8_t>(w);
}

Risolutore::Risolutore() : tabella_(size_t{1} << BIT_TABELLA), maschera_((uint64_t{1} << BIT_TABELLA) - 1) {}

// Entries stamped with another generation are ignored, so bumping it empties the table at no cost;
// when the counter wraps to 0 the table is wiped and counting restarts at 1, so old stamps cannot
// come back into use.
void Risolutore::nuova_decisione() {
    if (++generazione_ == 0) {
        std::fill(tabella_.begin(), tabella_.end(), Voce{});
        generazione_ = 1;
    }
}

// Copies the position into the working state; modo 0 scores thirds, 1 tricks. It must precede
// cerca, which changes this state and restores it before returning.
void Risolutore::carica(const Posizione& p, int modo) {
    mano_ = p.mano;
    tavolo_ = p.tavolo;
    sul_tavolo_ = 0;
    n_tavolo_ = 0;
    for (int8_t c : tavolo_)
        if (c >= 0) {
            sul_tavolo_ |= bit_i(c);
            ++n_tavolo_;
        }
    capo_ = p.capo;
    turno_ = p.turno;
    dich_ = p.dich;
    monte_ = p.terzi_monte;
    modo_ = modo;
    carte_ = 0;
    chiave_ = 0;
    for (int q = 0; q < 3; ++q) {
        carte_ += std::popcount(mano_[static_cast<size_t>(q)]);
        for (Insieme m = mano_[static_cast<size_t>(q)]; m != 0; m &= m - 1)
            chiave_ ^= CHIAVI.carta[std::countr_zero(m)][q];
    }
}

uint64_t Risolutore::chiave_presa() const {
    // By the order of the cards still out in each suit, who holds each and what it is worth:
    // which of the low cards have gone does not change what is left to play for.
    uint64_t h = CHIAVI.capo[capo_] ^ CHIAVI.dich[dich_] ^ CHIAVI.monte[monte_ & 63] ^ CHIAVI.modo[modo_];
    for (int s = 0; s < 4; ++s) {
        const Insieme m0 = mano_[0] & SEME_I(s), m1 = mano_[1] & SEME_I(s);
        uint64_t x = static_cast<uint64_t>(s + 1);
        // Walks the suit's cards still in hands from lowest up, appending a digit 1..9 that packs
        // holder and point class. Example: lowest card held by player 1 with class 0, next by
        // player 0 with class 2, gives x = (s + 1) * 100 + 43. Table cards are left out, and cerca
        // only asks for the key when the table is empty.
        for (Insieme t = (m0 | m1 | mano_[2]) & SEME_I(s); t != 0; t &= t - 1) {
            const int i = std::countr_zero(t);
            const uint64_t q = (m0 >> i) & 1 ? 0 : (m1 >> i) & 1 ? 1 : 2;
            x = x * 10 + q * 3 + static_cast<uint64_t>(CLASSE[static_cast<size_t>(i % 10)]) + 1;
        }
        // Mixes the suit's number and folds it in, multiplying h after each suit so the same
        // pattern in different suits gives different keys.
        uint64_t z = x * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(s);
        z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
        h ^= z ^ (z >> 29);
        h = h * 0x94D049BB133111EBull + 1;
    }
    return h;
}

// A card's place among its suit's cards still in hands, packed as suit * 16 + count below.
// Example: with bits 2, 5 and 7 of suit s left, bit 7 gives s * 16 + 2. Stored moves use this form
// because the key ignores which lower cards have gone.
int Risolutore::relativa(int c) const {
    const int s = seme_i(c);
    const Insieme sotto = (mano_[0] | mano_[1] | mano_[2]) & SEME_I(s) & (bit_i(c) - 1);
    return s * 16 + std::popcount(sotto);
}

// Turns a relative code back into a card of the current position by dropping r % 16 of the suit's
// lowest cards; it gives -1 when the suit has too few.
int Risolutore::assoluta(int r) const {
    if (r < 0) return -1;
    Insieme t = (mano_[0] | mano_[1] | mano_[2]) & SEME_I(r / 16);
    for (int j = r % 16; j > 0 && t != 0; --j) t &= t - 1;
    return t != 0 ? std::countr_zero(t) : -1;
}

// One legal card per run: walking the suit's cards in play (hands and table) from low to high, a
// card of the mover's that sits right above another of its own with the same thirds is left out,
// since the two play alike. Anyone else's card in between breaks the run.
Insieme Risolutore::rappresentanti(const Posizione& p) {
    const Insieme leg = p.legali();
    Insieme fuori = p.mano[0] | p.mano[1] | p.mano[2];
    for (int8_t c : p.tavolo)
        if (c >= 0) fuori |= bit_i(c);
    Insieme out = 0;
    for (int s = 0; s < 4; ++s) {
        const Insieme mie = leg & SEME_I(s);
        if (mie == 0) continue;
        bool mia_prima = false;
        int punti_prima = -1;
        for (Insieme x = fuori & SEME_I(s); x != 0; x &= x - 1) {
            const int i = std::countr_zero(x);
            if (mie & bit_i(i)) {
                if (!(mia_prima && terzi_i(i) == punti_prima)) out |= bit_i(i);
                mia_prima = true;
                punti_prima = terzi_i(i);
            } else {
                mia_prima = false;
            }
        }
    }
    return out;
}

// Lists one card per run of equivalent legal cards, as rappresentanti does but over presenti(),
// ordered best-first so alpha-beta cuts sooner; preferita, the table's stored move, is put first.
// Returns how many cards it wrote.
int Risolutore::ordina(Insieme legali, int p, std::array<int8_t, 13>& mosse, int preferita) const {
    // One card of each run of equivalent cards.
    const Insieme fuori = presenti();
    Insieme rap = 0;
    for (int s = 0; s < 4; ++s) {
        const Insieme mie = legali & SEME_I(s);
        if (mie == 0) continue;
        bool mia_prima = false;
        int punti_prima = -1;
        for (Insieme x = fuori & SEME_I(s); x != 0; x &= x - 1) {
            const int i = std::countr_zero(x);
            if (mie & bit_i(i)) {
                if (!(mia_prima && terzi_i(i) == punti_prima)) rap |= bit_i(i);
                mia_prima = true;
                punti_prima = terzi_i(i);
            } else {
                mia_prima = false;
            }
        }
    }

    std::array<int, 13> voto{};
    int n = 0;
    const bool amico_dich = p == dich_;
    auto amico = [&](int q) { return amico_dich ? q == dich_ : q != dich_; };
    int vince = -1, carta_vince = -1;
    if (n_tavolo_ > 0) {
        vince = capo_;
        carta_vince = tavolo_[static_cast<size_t>(capo_)];
        const int s = seme_i(carta_vince);
        for (int q = 0; q < 3; ++q) {
            const int c = tavolo_[static_cast<size_t>(q)];
            if (c >= 0 && seme_i(c) == s && c > carta_vince) {
                carta_vince = c;
                vince = q;
            }
        }
    }
    const bool ultimo = n_tavolo_ == 2;
    for (Insieme x = rap; x != 0; x &= x - 1) {
        const int c = std::countr_zero(x);
        const int r = rango_i(c), t = terzi_i(c);
        int v;
        if (n_tavolo_ == 0) {
            // Leading: a card no other card of its suit still out can beat first, then low cards.
            const bool padrona = piu_alta(fuori & SEME_I(seme_i(c))) == c;
            // Example: leading a card that heads its suit with t = 1 scores 210 + r, above any
            // other lead, which scores at most 100.
            v = padrona ? 200 + 10 * t + r : 100 - r - 5 * t;
        } else if (amico(vince)) {
            // The trick is ours so far: last to play, load it with points; otherwise play low.
            v = ultimo ? 100 + 10 * t - r : 100 - 10 * t - r;
        } else if (seme_i(c) == seme_i(carta_vince) && c > carta_vince) {
            v = 200 - r;  // the cheapest card that takes the trick
        } else {
            // Cannot take the trick: shed the card with the fewest points and lowest rank.
            v = 100 - 10 * t - r;
        }
        if (c == preferita) v = 1000;
        mosse[static_cast<size_t>(n)] = static_cast<int8_t>(c);
        voto[static_cast<size_t>(n)] = v;
        ++n;
    }
    // Insertion sort by falling score; cards with equal scores keep their order.
    for (int i = 1; i < n; ++i) {
        const int8_t m = mosse[static_cast<size_t>(i)];
        const int v = voto[static_cast<size_t>(i)];
        int j = i - 1;
        while (j >= 0 && voto[static_cast<size_t>(j)] < v) {
            mosse[static_cast<size_t>(j + 1)] = mosse[static_cast<size_t>(j)];
            voto[static_cast<size_t>(j + 1)] = voto[static_cast<size_t>(j)];
            --j;
        }
        mosse[static_cast<size_t>(j + 1)] = m;
        voto[static_cast<size_t>(j + 1)] = v;
    }
    return n;
}

// Returns the declarer's score from here to the end under best play by both sides: exact when it
// lands strictly inside (alpha, beta), an upper bound at or below alpha, a lower bound at or above
// beta.
int Risolutore::cerca(int alpha, int beta) {
    ++nodi;
    Voce* voce = nullptr;
    uint64_t k = 0;
    int preferita = -1;
    if (n_tavolo_ == 0) {
        if (carte_ == 0) return 0;
        const Insieme tutte = mano_[0] | mano_[1] | mano_[2];
        // The most the declarer can still get: every third left plus the last trick's 3 and the
        // talon, or every trick left.
        const int massimo = modo_ == 0 ? terzi(tutte) + 3 + monte_ : carte_ / 3;
        // Outside 0..massimo the window already decides the result.
        if (alpha >= massimo) return massimo;
        if (beta <= 0) return 0;
        // The leader can cash the cards that head each suit one after another, keeping the lead:
        // their points (their tricks) are sure for its side.
        {
            const Insieme mio = mano_[static_cast<size_t>(capo_)];
            int sicuri = 0;
            for (int s = 0; s < 4; ++s) {
                Insieme t = tutte & SEME_I(s);
                while (t != 0) {
                    const int alta = piu_alta(t);
                    if (!(mio & bit_i(alta))) break;
                    sicuri += modo_ == 0 ? terzi_i(alta) : 1;
                    t &= ~bit_i(alta);
                }
            }
            // A lower bound at or above beta, or an upper bound at or below alpha, ends the search
            // here.
            if (capo_ == dich_) {
                if (sicuri >= beta) return sicuri;
            } else if (massimo - sicuri <= alpha) {
                return massimo - sicuri;
            }
        }
        if (carte_ == 3) {
            // The last trick: one card each.
            std::array<int8_t, 3> t{};
            for (int q = 0; q < 3; ++q) t[static_cast<size_t>(q)] = static_cast<int8_t>(std::countr_zero(mano_[static_cast<size_t>(q)]));
            // The whole remaining value goes to the last trick's winner: massimo or nothing.
            return vincitore_presa(t, capo_) == dich_ ? massimo : 0;
        }
        // The table is used only at a trick's start, where chiave_presa's key, which leaves the
        // table out, describes the position fully.
        k = chiave_presa();
        voce = &tabella_[k & maschera_];
        if (voce->chiave == k && voce->generazione == generazione_) {
            // basso and alto are stored lower and upper bounds; either may cut at once, otherwise
            // they narrow the window.
            if (voce->basso >= beta) return voce->basso;
            if (voce->alto <= alpha) return voce->alto;
            if (voce->basso >= voce->alto) return voce->basso;  // known exactly
            alpha = std::max(alpha, static_cast<int>(voce->basso));
            beta = std::min(beta, static_cast<int>(voce->alto));
            preferita = assoluta(voce->mossa);
        }
    }

    const int p = turno_;
    const auto pi = static_cast<size_t>(p);
    Insieme leg = mano_[pi];
    if (n_tavolo_ > 0) {
        // Follow suit when possible, as in Posizione::legali.
        const Insieme f = leg & SEME_I(seme_i(tavolo_[static_cast<size_t>(capo_)]));
        if (f != 0) leg = f;
    }
    std::array<int8_t, 13> mosse;
    const int n = ordina(leg, p, mosse, preferita);
    const bool massimizza = p == dich_;
    const int a0 = alpha, b0 = beta;
    // The starting value lies beyond any reachable score, so the first move always sets mossa.
    int migliore = massimizza ? -1 : 1000;
    int mossa = -1;
    for (int i = 0; i < n; ++i) {
        const int c = mosse[static_cast<size_t>(i)];
        const Insieme b = bit_i(c);
        mano_[pi] &= ~b;
        tavolo_[pi] = static_cast<int8_t>(c);
        sul_tavolo_ |= b;
        ++n_tavolo_;
        --carte_;
        chiave_ ^= CHIAVI.carta[c][p];
        int v;
        if (n_tavolo_ == 3) {
            const int w = vincitore_presa(tavolo_, capo_);
            int guadagno = 0;
            // Only the declarer's side scores; the pair's gains count as 0 in this value.
            if (w == dich_) guadagno = modo_ == 0 ? terzi(sul_tavolo_) + (carte_ == 0 ? 3 + monte_ : 0) : 1;
            const auto tavolo = tavolo_;
            const Insieme st = sul_tavolo_;
            const int capo = capo_;
            capo_ = turno_ = w;
            tavolo_ = {-1, -1, -1};
            sul_tavolo_ = 0;
            n_tavolo_ = 0;
            // The rest is searched for its own value, so the window shifts down by what this trick
            // brought. Example: guadagno 4 with window (10, 12) searches (6, 8).
            v = guadagno + cerca(alpha - guadagno, beta - guadagno);
            tavolo_ = tavolo;
            sul_tavolo_ = st;
            n_tavolo_ = 3;
            capo_ = capo;
            turno_ = p;
        } else {
            turno_ = (p + 1) % 3;
            v = cerca(alpha, beta);
            turno_ = p;
        }
        // Undo in reverse order so the caller finds the state exactly as before.
        chiave_ ^= CHIAVI.carta[c][p];
        ++carte_;
        --n_tavolo_;
        sul_tavolo_ &= ~b;
        tavolo_[pi] = -1;
        mano_[pi] |= b;
        if (massimizza) {
            if (v > migliore) {
                migliore = v;
                mossa = c;
            }
            if (migliore > alpha) alpha = migliore;
        } else {
            if (v < migliore) {
                migliore = v;
                mossa = c;
            }
            if (migliore < beta) beta = migliore;
        }
        if (alpha >= beta) break;
    }

    // Only trick-start nodes own an entry. A slot holding another position or an old generation is
    // overwritten, starting from the full range 0..127.
    if (voce != nullptr) {
        if (voce->chiave != k || voce->generazione != generazione_) {
            *voce = Voce{};
            voce->chiave = k;
            voce->generazione = generazione_;
            voce->basso = 0;
            voce->alto = 127;
            voce->carte = static_cast<uint8_t>(carte_);
        }
        // The result is classed against the window actually searched (a0, b0, after table
        // narrowing): at or below it is an upper bound, at or above it a lower bound, else exact.
        if (migliore <= a0) voce->alto = static_cast<int8_t>(std::min<int>(voce->alto, migliore));
        else if (migliore >= b0) voce->basso = static_cast<int8_t>(std::max<int>(voce->basso, migliore));
        else voce->basso = voce->alto = static_cast<int8_t>(migliore);
        voce->mossa = static_cast<int8_t>(mossa >= 0 ? relativa(mossa) : -1);
    }
    return migliore;
}

// Finds the exact value with zero-width searches that squeeze [basso, alto]. Example from guess 17
// with true value 20: (16, 17) may return 19, so basso = 19; then (19, 20) returns 20, so basso =
// 20; then (20, 21) returns 20 < 21, so alto = 20 and the loop ends with 20.
int Risolutore::valore(const Posizione& p, int stima) {
    carica(p, 0);
    int basso = 0, alto = 127;
    int g = stima >= 0 ? stima : 17;
    while (basso < alto) {
        // When g equals basso, testing g again would settle nothing, so g + 1 is tested instead.
        const int b = g == basso ? g + 1 : g;
        g = cerca(b - 1, b);
        if (g < b) alto = g;
        else basso = g;
    }
    return g;
}

// One zero-width test: true when the declarer can reach at least soglia.
bool Risolutore::almeno(const Posizione& p, int soglia) {
    if (soglia <= 0) return true;
    carica(p, 0);
    return cerca(soglia - 1, soglia) >= soglia;
}

int Risolutore::finestra(const Posizione& p, int basso, int alto) {
    carica(p, 0);
    const int v = cerca(basso, alto);
    // Clamped into [basso, alto], since outside the window cerca gives only a bound.
    return v < basso ? basso : v > alto ? alto : v;
}

// Counts tricks (modo 1), and resto includes the trick on the table. The declarer side needs every
// remaining trick; for the pair, the declarer must take none.
bool Risolutore::tutte_le_prese(const Posizione& p, bool dichiarante) {
    carica(p, 1);
    const int resto = (carte_ + n_tavolo_) / 3;
    if (dichiarante) return cerca(resto - 1, resto) >= resto;
    return cerca(0, 1) < 1;
}

}  // namespace velastro::ricerca
