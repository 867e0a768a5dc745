/*
 * Counts and draws deals of the cards the seat cannot place. Ripartizione fills a table, suit by
 * suit from the last, of how many ways the remaining suits can be split among two players and the
 * talon given how full each place already is. Its estrai then walks the suits forward, picking
 * each suit's split in proportion to those counts and shuffling that suit's cards, so every
 * fitting deal is equally likely. Campionatore builds one or two Ripartizione from a Vista, and
 * its estrai first settles where a called card lies, weighting each case by its count.
 */
#include "mondi.h"

#include <bit>

namespace velastro::ricerca {

using regole::Carte;
using regole::bit_carta;
using regole::carte_del_seme;

namespace {

// n! for n up to 40, kept as doubles since 40! is far beyond any 64-bit integer; the counts serve
// as weights and ratios.
constexpr std::array<double, 41> FATTORIALI = [] {
    std::array<double, 41> f{};
    f[0] = 1;
    for (size_t i = 1; i < f.size(); ++i) f[i] = f[i - 1] * static_cast<double>(i);
    return f;
}();

// Ways to choose which x of n distinct cards go to place 0, y to place 1 and z to place 2; callers
// keep x + y + z = n. Example: n = 2 split 1/1/0 gives 2!/(1!·1!·0!) = 2.
double multinomiale(int n, int x, int y, int z) {
    return FATTORIALI[static_cast<size_t>(n)] /
           (FATTORIALI[static_cast<size_t>(x)] * FATTORIALI[static_cast<size_t>(y)] * FATTORIALI[static_cast<size_t>(z)]);
}

}  // namespace

Ripartizione::Ripartizione(Carte carte, std::array<int, 3> capacita, const std::array<std::array<bool, 3>, 4>& ammesso)
    : carte_(carte), capacita_(capacita), ammesso_(ammesso) {
    int totale = 0;
    for (int s = 0; s < 4; ++s) {
        per_seme_[static_cast<size_t>(s)] = std::popcount(carte & carte_del_seme(s + 1));
        totale += per_seme_[static_cast<size_t>(s)];
    }
    // A capacity outside 0..12 would index past the 13-wide table, and cards that do not add up to
    // the room cannot be dealt; either way the table stays all zero, so totale() is 0.
    for (int c : capacita)
        if (c < 0 || c > 12) return;
    if (totale != capacita[0] + capacita[1] + capacita[2]) return;
    // Base case after the last suit: the only finished state counted fills places 0 and 1 exactly,
    // and place 2 is then full too because the totals agree.
    tabella_[4][static_cast<size_t>(capacita[0])][static_cast<size_t>(capacita[1])] = 1;
    std::array<int, 5> prima{};
    // prima[s] is how many cards lie in suits before s, so after those suits place 2 holds
    // prima[s] - a - b.
    for (int s = 0; s < 4; ++s) prima[static_cast<size_t>(s + 1)] = prima[static_cast<size_t>(s)] + per_seme_[static_cast<size_t>(s)];
    // Suits from last to first, so row s reads the finished row s + 1. Example: two cards of one
    // suit with capacities {1, 1, 0}: the only split is 1/1/0 with 2 ways, so totale() is 2.
    for (int s = 3; s >= 0; --s) {
        const int n = per_seme_[static_cast<size_t>(s)];
        const auto& ok = ammesso_[static_cast<size_t>(s)];
        for (int a = 0; a <= capacita[0]; ++a)
            for (int b = 0; b <= capacita[1]; ++b) {
                const int t = prima[static_cast<size_t>(s)] - a - b;
                if (t < 0 || t > capacita[2]) continue;
                double w = 0;
                for (int x = 0; x <= n && a + x <= capacita[0]; ++x) {
                    // A place barred from this suit can take only zero cards, so the loop stops
                    // once x passes 0; the same holds for y below.
                    if (x > 0 && !ok[0]) break;
                    for (int y = 0; x + y <= n && b + y <= capacita[1]; ++y) {
                        if (y > 0 && !ok[1]) break;
                        const int z = n - x - y;
                        // z is forced by x and y; the split is skipped when place 2 is barred from
                        // the suit or lacks room.
                        if ((z > 0 && !ok[2]) || t + z > capacita[2]) continue;
                        w += multinomiale(n, x, y, z) *
                             tabella_[static_cast<size_t>(s + 1)][static_cast<size_t>(a + x)][static_cast<size_t>(b + y)];
                    }
                }
                tabella_[static_cast<size_t>(s)][static_cast<size_t>(a)][static_cast<size_t>(b)] = w;
            }
    }
}

std::array<Carte, 3> Ripartizione::estrai(Generatore& g) const {
    std::array<Carte, 3> out{};
    int a = 0, b = 0, t = 0;
    for (int s = 0; s < 4; ++s) {
        const int n = per_seme_[static_cast<size_t>(s)];
        const auto& ok = ammesso_[static_cast<size_t>(s)];
        // r is uniform over the ways left from this state; subtracting each split's ways in turn
        // picks a split with probability equal to its share.
        double r = g.uniforme() * tabella_[static_cast<size_t>(s)][static_cast<size_t>(a)][static_cast<size_t>(b)];
        // Each split in turn, by its share of the ways; the last split with any way stands when
        // rounding leaves r a hair above zero.
        int sx = -1, sy = -1;
        bool scelto = false;
        for (int x = 0; x <= n && !scelto; ++x)
            for (int y = 0; x + y <= n && !scelto; ++y) {
                const int z = n - x - y;
                // The same tests as in the constructor, so the weights met here add up to the
                // table entry r was scaled by.
                if (a + x > capacita_[0] || b + y > capacita_[1] || t + z > capacita_[2]) continue;
                if ((x > 0 && !ok[0]) || (y > 0 && !ok[1]) || (z > 0 && !ok[2])) continue;
                const double w = multinomiale(n, x, y, z) *
                                 tabella_[static_cast<size_t>(s + 1)][static_cast<size_t>(a + x)][static_cast<size_t>(b + y)];
                if (w <= 0) continue;
                sx = x;
                sy = y;
                r -= w;
                scelto = r < 0;
            }
        // The suit's cards in a random order: the first sx to place 0, the next sy to place 1.
        std::array<int, 10> carte{};
        int k = 0;
        for (Carte c = carte_ & carte_del_seme(s + 1); c != 0; c &= c - 1) carte[static_cast<size_t>(k++)] = std::countr_zero(c);
        // Fisher–Yates shuffle driven by g, so which cards of the suit fall to each place is
        // uniform as well.
        for (int i = k - 1; i > 0; --i) std::swap(carte[static_cast<size_t>(i)], carte[static_cast<size_t>(g.intero(i + 1))]);
        for (int i = 0; i < k; ++i) out[i < sx ? 0 : i < sx + sy ? 1 : 2] |= bit_carta(carte[static_cast<size_t>(i)]);
        // The running fill of each place carries into the next suit's row.
        a += sx;
        b += sy;
        t += n - sx - sy;
    }
    return out;
}

Campionatore::Campionatore(const esperto::Vista& v) {
    const int io = v.io;
    // Places 0 and 1 are the two seats other than io in rising order, place 2 is the talon; for io
    // = 2 this gives {1, 3, 0}.
    posto_ = {io == 1 ? 2 : 1, io == 3 ? 2 : 3, 0};
    dichiarante_ = v.dichiarante;
    // note gathers every card the seat can place: its own hand, the cards anyone played, the cards
    // known to sit with the others, and the talon when seen.
    Carte note = v.mano;
    fisso_.mani[static_cast<size_t>(io)] = v.mano;
    for (int p = 1; p <= 3; ++p) {
        note |= v.giocate_da[static_cast<size_t>(p)];
        if (p == io) continue;
        fisso_.mani[static_cast<size_t>(p)] |= v.note[static_cast<size_t>(p)];
        note |= v.note[static_cast<size_t>(p)];
    }
    // Each other player's free room is its cards in hand less those already known; the talon takes
    // 4 unless its cards are seen, and then none.
    std::array<int, 3> capacita = {v.in_mano(posto_[0]) - std::popcount(v.note[static_cast<size_t>(posto_[0])]),
                                   v.in_mano(posto_[1]) - std::popcount(v.note[static_cast<size_t>(posto_[1])]), 4};
    if (v.monte != 0) {
        fisso_.monte = v.monte;
        note |= v.monte;
        capacita[2] = 0;
    }
    // Bits 1 to 40 form the card set; minus the known cards they are what the deal shares out.
    Carte libere = ((Carte{1} << 41) - 2) & ~note;
    std::array<std::array<bool, 3>, 4> ammesso{};
    for (int s = 0; s < 4; ++s) {
        // Bit s of vuoti marks a player void in suit s and bars that place from the suit; the
        // talon is never barred.
        ammesso[static_cast<size_t>(s)][0] = !(v.vuoti[static_cast<size_t>(posto_[0])] & (1u << s));
        ammesso[static_cast<size_t>(s)][1] = !(v.vuoti[static_cast<size_t>(posto_[1])] & (1u << s));
        ammesso[static_cast<size_t>(s)][2] = true;
    }
    // The card's two possible homes are counted apart only when it is still unplaced and the talon
    // has room.
    if (v.dichiarante_o_monte != 0 && (libere & v.dichiarante_o_monte) && capacita[2] > 0) {
        vincolata_ = std::countr_zero(v.dichiarante_o_monte);
        libere &= ~bit_carta(vincolata_);
        // Which of places 0 and 1 is the declarer.
        const int k = posto_[0] == v.dichiarante ? 0 : 1;
        auto c = capacita;
        --c[static_cast<size_t>(k)];
        // A declarer void in the card's suit cannot be holding it.
        const bool puo = ammesso[static_cast<size_t>(Seme(vincolata_) - 1)][static_cast<size_t>(k)];
        // When this case cannot fit, modi_dich_ stays 0, so estrai always takes the talon branch.
        if (puo && c[static_cast<size_t>(k)] >= 0) {
            con_dich_ = Ripartizione(libere, c, ammesso);
            modi_dich_ = con_dich_.totale();
        }
        c = capacita;
        --c[2];
        con_monte_ = Ripartizione(libere, c, ammesso);
        modi_monte_ = con_monte_.totale();
    } else {
        con_dich_ = Ripartizione(libere, capacita, ammesso);
        modi_dich_ = con_dich_.totale();
    }
}

Mondo Campionatore::estrai(Generatore& g) const {
    Mondo m = fisso_;
    // Choosing the talon case with chance modi_monte_ / (modi_dich_ + modi_monte_) keeps every
    // complete deal equally likely across both cases. Example: 30 ways with the card at the
    // declarer and 10 in the talon send a quarter of draws to the talon.
    const bool in_monte = vincolata_ != 0 && g.uniforme() * (modi_dich_ + modi_monte_) >= modi_dich_;
    const auto parti = (in_monte ? con_monte_ : con_dich_).estrai(g);
    if (vincolata_ != 0) {
        if (in_monte) m.monte |= bit_carta(vincolata_);
        else m.mani[static_cast<size_t>(dichiarante_)] |= bit_carta(vincolata_);
    }
    // Place k's cards join player posto_[k]; place 2's cards join the talon.
    for (int k = 0; k < 2; ++k) m.mani[static_cast<size_t>(posto_[static_cast<size_t>(k)])] |= parti[static_cast<size_t>(k)];
    m.monte |= parti[2];
    return m;
}

}  // namespace velastro::ricerca
