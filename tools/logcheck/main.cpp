// velastro_logcheck: reads the JSON Lines log of a headless run and replays every hand from the
// events alone, checking what must hold whoever sits at the table:
//   - a deal is a whole deck: each card once, twelve to each hand and four in the talon;
//   - the called card, the talon exchange and the returned card move cards that are where
//     they are said to be, and leave twelve cards in each hand before the first lead;
//   - every card played is in its player's hand, follows the led suit when it can, the three
//     players play in turn, and the trick goes to the highest card of the led suit;
//   - a hand has twelve tricks; its card points are the tricks' points plus, for the last
//     trick's winner, the talon and the last-trick point, together eleven and two thirds;
//   - a hand's match points follow from the contract, the card points and a cappotto, sum
//     to zero, and the totals are the sum of the match's hands (a replayed hand replaces the
//     one it repeats); a replayed deal is the previous deal, card for card, with its dealer.
//
//   velastro_logcheck [--hands N] LOG
//
// Prints a one-line summary and exits 0, or prints the first faults (with their line
// numbers) and exits 1. Exit status 2: the log cannot be read or the arguments are wrong.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- a small reader for the flat JSON objects of the log -------------------------------

struct Valore {
    // Only the member that matches tipo is filled; JSON null leaves tipo as Nulla.
    enum Tipo { Nulla, Numero, Testo, Booleano, Lista } tipo = Nulla;
    double numero = 0;
    std::string testo;
    bool booleano = false;
    std::vector<Valore> lista;
};

// Reads a line by recursive descent with the cursor i_ over a string_view that it does not own.
// Values may be strings, numbers, booleans, null or lists, but not nested objects: a '{' in a
// value reaches strtod and fails.
class Lettore {
public:
    explicit Lettore(std::string_view s) : s_(s) {}

    // The object of one line, or nothing when the line is not one.
    std::optional<std::map<std::string, Valore>> oggetto() {
        std::map<std::string, Valore> out;
        spazi();
        if (!prendi('{')) return std::nullopt;
        spazi();
        // An empty object is accepted only when nothing but spaces follows it.
        if (prendi('}')) return fine() ? std::optional(out) : std::nullopt;
        for (;;) {
            spazi();
            std::string chiave;
            if (!stringa(chiave)) return std::nullopt;
            spazi();
            if (!prendi(':')) return std::nullopt;
            Valore v;
            if (!valore(v, 0)) return std::nullopt;
            // A repeated key replaces the earlier value.
            out[chiave] = std::move(v);
            spazi();
            if (prendi(',')) continue;
            if (prendi('}')) break;
            return std::nullopt;
        }
        // Text after the closing brace rejects the whole line.
        return fine() ? std::optional(out) : std::nullopt;
    }

private:
    bool fine() {
        spazi();
        return i_ == s_.size();
    }
    // A carriage return is skipped like a space, so lines with CRLF endings, read in binary mode,
    // still parse.
    void spazi() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r')) ++i_;
    }
    bool prendi(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // substr clamps at the end of the text, so a word near the end of the line compares short and
    // fails without reading past it.
    bool parola(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool stringa(std::string& out) {
        if (!prendi('"')) return false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            if (e == 'u') {
                if (i_ + 4 > s_.size()) return false;
                i_ += 4;  // the text of messages is not checked: the escape only has to be whole
                out += '?';
            } else {
                out += e;
            }
        }
        return false;
    }
    bool valore(Valore& v, int profondita) {
        // Lists nested more than eight deep fail, which bounds the recursion.
        if (profondita > 8) return false;
        spazi();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '"') {
            v.tipo = Valore::Testo;
            return stringa(v.testo);
        }
        if (c == '[') {
            ++i_;
            v.tipo = Valore::Lista;
            spazi();
            if (prendi(']')) return true;
            for (;;) {
                Valore e;
                if (!valore(e, profondita + 1)) return false;
                v.lista.push_back(std::move(e));
                spazi();
                if (prendi(',')) continue;
                return prendi(']');
            }
        }
        if (parola("true") || parola("false")) {
            v.tipo = Valore::Booleano;
            // c was read before parola moved the cursor, so its first letter tells true from
            // false.
            v.booleano = c == 't';
            return true;
        }
        if (parola("null")) return true;
        // strtod needs a NUL-terminated buffer, so at most 40 characters are copied, and only
        // those are parsed as the number.
        const std::string resto(s_.substr(i_, 40));
        char* fine_numero = nullptr;
        v.numero = std::strtod(resto.c_str(), &fine_numero);
        if (fine_numero == resto.c_str() || !std::isfinite(v.numero)) return false;
        v.tipo = Valore::Numero;
        // Advances by exactly the characters that strtod consumed.
        i_ += static_cast<std::size_t>(fine_numero - resto.c_str());
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

// ---- the game's card tables --------------------------------------------------------------

int seme(int c) { return (c - 1) / 10 + 1; }
// Cards are 1 to 40, ten to a suit: card 23 is suit 3, value 3.
int valore_carta(int c) { return (c - 1) % 10 + 1; }
// Strength inside a suit, by value: Tre 13, Due 12, Asso 11, then values 10 down to 4 keep their
// own rank. Slot 0 is unused.
constexpr std::array<int, 11> kForza = {0, 11, 12, 13, 4, 5, 6, 7, 8, 9, 10};
// Card points in thirds: Asso 3; Due, Tre and the figures 1; Quattro to Sette nothing.
constexpr std::array<int, 11> kTerzi = {0, 3, 1, 1, 0, 0, 0, 0, 1, 1, 1};
// Card 21 has value 1 and is worth 3 thirds, one point.
int terzi(int c) { return kTerzi[static_cast<std::size_t>(valore_carta(c))]; }
// Seat order is 1, 2, 3 and back to 1.
int prossimo(int p) { return p % 3 + 1; }
bool carta_valida(int c) { return c >= 1 && c <= 40; }

// ---- the checker ------------------------------------------------------------------------------

class Controllo {
public:
    // Every fault is counted, but only the first massimo_errori_ are printed.
    explicit Controllo(std::size_t massimo_errori) : massimo_errori_(massimo_errori) {}

    // Empty lines are skipped but still numbered. ev_ points at this line's parsed map only while
    // the handler runs, and every handler reads its fields through it. An unknown event type is
    // ignored, but it still becomes ultimo_tipo_.
    void riga(std::size_t n, std::string_view testo) {
        riga_ = n;
        if (testo.empty()) return;
        auto o = Lettore(testo).oggetto();
        if (!o) return errore("not a JSON object: " + std::string(testo.substr(0, 120)));
        ev_ = &*o;
        const std::string tipo = t("ev");
        ultimo_tipo_ = tipo;
        if (tipo == "deal") deal();
        else if (tipo == "declare") declare();
        else if (tipo == "allpass") allpass();
        else if (tipo == "call") call();
        else if (tipo == "exchange") exchange();
        else if (tipo == "return") restituzione();
        else if (tipo == "play") play();
        else if (tipo == "trick") trick();
        else if (tipo == "result") result();
        else if (tipo == "dealer") {
            // A missing player reads as -999 and fails the range test.
            if (n_("player") < 1 || n_("player") > 3) errore("dealer out of range");
        } else if (tipo.empty()) errore("an event without \"ev\"");
        ev_ = nullptr;
    }

    // mani_attese is negative when --hands was not given, which skips the count and the check on
    // the last event.
    int concludi(long long mani_attese) {
        if (mani_attese >= 0 && risultati_ != mani_attese)
            errore("expected " + std::to_string(mani_attese) + " hand results, found " + std::to_string(risultati_));
        if (mani_attese >= 0 && ultimo_tipo_ != "result") errore("the log does not end with the last hand's result");
        if (errori_ > 0) {
            std::fprintf(stderr, "velastro_logcheck: %zu faults\n", errori_);
            return 1;
        }
        std::printf("ok: %lld hands, %lld deals (%lld replayed), %lld all-pass, %lld tricks, %lld matches\n",
                    risultati_, distribuzioni_, replay_, tutti_passo_, prese_totali_, partite_);
        return 0;
    }

private:
    void errore(const std::string& cosa) {
        if (++errori_ <= massimo_errori_) std::fprintf(stderr, "line %zu: %s\n", riga_, cosa.c_str());
    }

    const Valore* campo(const char* k) const {
        auto it = ev_->find(k);
        return it == ev_->end() ? nullptr : &it->second;
    }
    std::string t(const char* k) const {
        const Valore* v = campo(k);
        return v && v->tipo == Valore::Testo ? v->testo : std::string();
    }
    // An integer field; -999 when missing or not a whole number.
    long long n_(const char* k) const {
        const Valore* v = campo(k);
        // The -999 that stands for a bad field lies outside every range the handlers test, so it
        // shows up as a range fault.
        if (!v || v->tipo != Valore::Numero || v->numero != std::floor(v->numero)) return -999;
        return static_cast<long long>(v->numero);
    }
    // NaN when the field is missing or is not a number.
    double f(const char* k) const {
        const Valore* v = campo(k);
        return v && v->tipo == Valore::Numero ? v->numero : NAN;
    }
    static std::vector<int> interi(const Valore* v) {
        std::vector<int> out;
        if (!v || v->tipo != Valore::Lista) return out;
        for (const Valore& e : v->lista)
            out.push_back(e.tipo == Valore::Numero ? static_cast<int>(e.numero) : -999);
        return out;
    }
    std::vector<int> v(const char* k) const { return interi(campo(k)); }
    bool giocatore(long long p) const { return p >= 1 && p <= 3; }

    // Moves card c from `da` to `a`; false when it was not there.
    static bool sposta(std::set<int>& da, std::set<int>& a, int c) {
        // When c is absent, neither set changes.
        if (da.erase(c) == 0) return false;
        a.insert(c);
        return true;
    }

    // Resets all per-hand state. Player-indexed arrays use slots 1 to 3 and leave slot 0 unused. A
    // deal after declarations with no cards played is accepted, so a new deal may follow bidding.
    void deal() {
        ++distribuzioni_;
        if (in_mano_ && carte_giocate_ > 0) errore("a deal in the middle of a hand");
        in_mano_ = true;
        contratto_chiuso_ = false;
        dichiarazioni_ = {};
        mani_ = {};
        monte_.clear();
        carte_giocate_ = prese_ = 0;
        prese_di_ = {};
        terzi_di_ = {};
        presa_ = {};
        capo_ = atteso_ = 0;
        ultimo_vincitore_ = 0;
        numero_mano_ = n_("hand");
        const auto mazzo = v("deck");
        const long long cartaro = n_("dealer");
        if (!giocatore(cartaro)) errore("dealer out of range");
        std::set<int> distinte(mazzo.begin(), mazzo.end());
        // The set is sorted and holds no duplicates, so forty distinct values from 1 to 40 are
        // exactly the forty cards.
        if (mazzo.size() != 40 || distinte.size() != 40 || *distinte.begin() != 1 || *distinte.rbegin() != 40)
            errore("the deck is not the forty cards once each");
        const Valore* mani = campo("hands");
        std::set<int> tutte;
        std::size_t contate = 0;
        if (!mani || mani->tipo != Valore::Lista || mani->lista.size() != 3) {
            errore("a deal without three hands");
        } else {
            for (std::size_t p = 0; p < 3; ++p) {
                const auto carte = interi(&mani->lista[p]);
                if (carte.size() != 12) errore("hand " + std::to_string(p + 1) + " is not twelve cards");
                for (int c : carte) {
                    mani_[p + 1].insert(c);
                    tutte.insert(c);
                    ++contate;
                }
            }
        }
        for (int c : v("talon")) {
            monte_.insert(c);
            tutte.insert(c);
            ++contate;
        }
        // contate counts repeated cards and tutte does not: a card listed twice gives contate 40
        // but tutte 39.
        if (contate != 40 || tutte.size() != 40 || *tutte.begin() != 1 || *tutte.rbegin() != 40)
            errore("hands and talon do not hold each card once");
        // A replay is compared with the deal just before it in the log; every deal is stored for
        // the next comparison.
        if (campo("replay") && campo("replay")->booleano) {
            ++replay_;
            if (mazzo != mazzo_precedente_ || cartaro != cartaro_precedente_)
                errore("a replayed deal differs from the previous deal or dealer");
        }
        mazzo_precedente_ = mazzo;
        cartaro_precedente_ = cartaro;
    }

    void declare() {
        const long long p = n_("player"), c = n_("code");
        // Codes run from 1 to 5. allpass needs all three to be 1, and result needs a contract from
        // 3 to 5.
        if (!in_mano_ || !giocatore(p) || c < 1 || c > 5) return errore("declaration out of place or range");
        dichiarazioni_[static_cast<std::size_t>(p)] = static_cast<int>(c);
    }

    void allpass() {
        ++tutti_passo_;
        if (!in_mano_) errore("all-pass outside a hand");
        // A seat that never declared keeps 0, so all-pass needs each of the three seats to have
        // declared code 1.
        if (dichiarazioni_[1] != 1 || dichiarazioni_[2] != 1 || dichiarazioni_[3] != 1)
            errore("all-pass while somebody declared");
        in_mano_ = false;
    }

    void call() {
        const long long d = n_("declarer"), c = n_("card"), h = n_("holder");
        if (!in_mano_ || !giocatore(d)) return errore("call out of place");
        // Card 0 means no card was called, and nothing moves.
        if (c == 0) return;
        if (!carta_valida(static_cast<int>(c)) || valore_carta(static_cast<int>(c)) > 3)
            return errore("the called card is not an Asso, Due or Tre");
        // Holder 0 means the talon; the card is only looked for there and stays in the talon.
        if (h == 0) {
            if (!monte_.count(static_cast<int>(c))) errore("a called card said to be in the talon is not there");
        } else if (!giocatore(h) || h == d ||
                   !sposta(mani_[static_cast<std::size_t>(h)], mani_[static_cast<std::size_t>(d)], static_cast<int>(c))) {
            errore("the called card is not in its holder's hand");
        }
    }

    // Taken cards join the hand only after the given cards have left it, so a card just taken from
    // the talon cannot be given back in the same exchange.
    void exchange() {
        const long long d = n_("player");
        if (!in_mano_ || !giocatore(d)) return errore("exchange out of place");
        const auto prese = v("taken"), date = v("given");
        if (prese.size() != date.size()) errore("an exchange of unequal numbers of cards");
        auto& mano = mani_[static_cast<std::size_t>(d)];
        std::set<int> entrano;
        for (int c : prese) {
            if (!monte_.erase(c)) errore("a card taken from the talon was not there: " + std::to_string(c));
            entrano.insert(c);
        }
        for (int c : date)
            if (!sposta(mano, monte_, c)) errore("a card given to the talon was not in the hand: " + std::to_string(c));
        mano.insert(entrano.begin(), entrano.end());
    }

    void restituzione() {
        const long long da = n_("from"), a = n_("to"), c = n_("card");
        if (!in_mano_ || !giocatore(da) || !giocatore(a) || da == a) return errore("return out of place");
        if (!sposta(mani_[static_cast<std::size_t>(da)], mani_[static_cast<std::size_t>(a)], static_cast<int>(c)))
            errore("the returned card is not in the declarer's hand");
    }

    // The log marks no end of the contract, so this check runs once, at the first card played:
    // each hand holds 12 cards, the talon holds 4, and all 40 cards are distinct.
    void chiudi_contratto() {
        contratto_chiuso_ = true;
        std::set<int> tutte(monte_);
        for (int p = 1; p <= 3; ++p) {
            if (mani_[static_cast<std::size_t>(p)].size() != 12)
                errore("player " + std::to_string(p) + " starts the tricks with " +
                       std::to_string(mani_[static_cast<std::size_t>(p)].size()) + " cards");
            tutte.insert(mani_[static_cast<std::size_t>(p)].begin(), mani_[static_cast<std::size_t>(p)].end());
        }
        if (monte_.size() != 4 || tutte.size() != 40) errore("after the contract the cards are not all in place");
    }

    void play() {
        const long long p = n_("player"), c = n_("card");
        if (!in_mano_ || !giocatore(p) || !carta_valida(static_cast<int>(c))) return errore("play out of place");
        if (!contratto_chiuso_) chiudi_contratto();
        const int carta = static_cast<int>(c);
        const auto gi = static_cast<std::size_t>(p);
        // capo_ is 0 between tricks, so the first card sets the leader; from the second trick on,
        // the leader must be the last winner.
        if (capo_ == 0) {
            capo_ = static_cast<int>(p);
            if (ultimo_vincitore_ != 0 && capo_ != ultimo_vincitore_) errore("the trick is not led by the last winner");
        } else if (p != atteso_) {
            errore("player " + std::to_string(p) + " plays out of turn");
        }
        // Follows the card actually played, so one card out of turn does not flag every later
        // card.
        atteso_ = prossimo(static_cast<int>(p));
        if (!mani_[gi].count(carta)) {
            errore("card " + std::to_string(carta) + " is not in player " + std::to_string(p) + "'s hand");
        } else if (static_cast<int>(p) != capo_) {
            // The led suit comes from the leader's card. The hand still holds the played card
            // here, so holding the led suit means a card of that suit was available.
            const int uscito = seme(presa_[static_cast<std::size_t>(capo_)]);
            bool ne_ha = false;
            for (int k : mani_[gi]) ne_ha |= seme(k) == uscito;
            if (ne_ha && seme(carta) != uscito)
                errore("player " + std::to_string(p) + " does not follow suit with card " + std::to_string(carta));
        }
        // The card is removed even when a fault was reported; erasing a card that is absent
        // changes nothing.
        mani_[gi].erase(carta);
        // A slot that is not zero means that player already played in this trick.
        if (presa_[gi] != 0) errore("player " + std::to_string(p) + " plays twice in a trick");
        presa_[gi] = carta;
        ++carte_giocate_;
    }

    void trick() {
        if (!in_mano_) return errore("trick outside a hand");
        ++prese_;
        ++prese_totali_;
        if (n_("n") != prese_) errore("trick numbered " + std::to_string(n_("n")) + ", expected " + std::to_string(prese_));
        if (n_("leader") != capo_) errore("trick leader differs from the first card's player");
        const auto carte = v("cards");
        // The log lists the cards by seat 1, 2, 3, not in playing order.
        if (carte.size() != 3 || carte[0] != presa_[1] || carte[1] != presa_[2] || carte[2] != presa_[3] ||
            presa_[1] == 0 || presa_[2] == 0 || presa_[3] == 0)
            return errore("the trick's cards are not the three cards played");
        // Only a card of the led suit with a higher strength takes over. Example: player 2 leads
        // card 5 (strength 5), player 3 plays card 3 (a Tre, 13) and player 1 plays card 15 of
        // suit 2, so player 3 wins.
        const int uscito = seme(presa_[static_cast<std::size_t>(capo_)]);
        int vincitore = capo_;
        for (int p = 1; p <= 3; ++p) {
            const int c = presa_[static_cast<std::size_t>(p)];
            const int w = presa_[static_cast<std::size_t>(vincitore)];
            if (seme(c) == uscito && kForza[static_cast<std::size_t>(valore_carta(c))] >
                                         kForza[static_cast<std::size_t>(valore_carta(w))])
                vincitore = p;
        }
        if (n_("winner") != vincitore)
            errore("trick won by " + std::to_string(n_("winner")) + ", the highest card of the suit led is player " +
                   std::to_string(vincitore) + "'s");
        int punti = 0;
        for (int p = 1; p <= 3; ++p) punti += terzi(presa_[static_cast<std::size_t>(p)]);
        // Compared in thirds with a tolerance: a logged 1.6667 times 3 is 5.0001, which matches 5
        // thirds.
        if (std::fabs(f("points") * 3 - punti) > 1e-3) errore("trick points differ from its cards' points");
        ++prese_di_[static_cast<std::size_t>(vincitore)];
        terzi_di_[static_cast<std::size_t>(vincitore)] += punti;
        ultimo_vincitore_ = vincitore;
        presa_ = {};
        capo_ = 0;
    }

    void result() {
        ++risultati_;
        if (!in_mano_) return errore("result outside a hand");
        in_mano_ = false;
        // Twelve tricks of three cards each make 36 cards.
        if (prese_ != 12 || carte_giocate_ != 36)
            errore("a hand of " + std::to_string(prese_) + " tricks and " + std::to_string(carte_giocate_) + " cards");
        for (int p = 1; p <= 3; ++p)
            if (!mani_[static_cast<std::size_t>(p)].empty()) errore("cards left in a hand at the result");
        const long long h = n_("hand"), d = n_("declarer"), codice = n_("code");
        if (h != numero_mano_) errore("the result's hand number differs from the deal's");
        if (!giocatore(d) || codice < 3 || codice > 5) return errore("result with an unknown contract");
        if (dichiarazioni_[static_cast<std::size_t>(d)] != codice)
            errore("the declarer's contract is not what it declared");

        // Card points: the tricks, and for the last trick's winner the talon and one point.
        const auto terzi_mano = v("card_points_thirds");
        if (terzi_mano.size() != 3) return errore("result without card points");
        int somma = 0;
        for (int p = 1; p <= 3; ++p) {
            int attesi = terzi_di_[static_cast<std::size_t>(p)];
            // Winning the last trick adds the talon and 3 thirds. The deck holds 32 thirds (four
            // Assi at 3 and twenty cards at 1), so with the last-trick point all hands sum to 35,
            // eleven and two thirds.
            if (p == ultimo_vincitore_) {
                attesi += 3;
                for (int c : monte_) attesi += terzi(c);
            }
            if (terzi_mano[static_cast<std::size_t>(p - 1)] != attesi)
                errore("player " + std::to_string(p) + "'s card points differ from the tricks taken");
            somma += terzi_mano[static_cast<std::size_t>(p - 1)];
        }
        if (somma != 35) errore("card points do not add to eleven and two thirds");

        // Match points.
        const int tricks_dichiarante = prese_di_[static_cast<std::size_t>(d)];
        // Cappotto: the declarer took no tricks or all twelve.
        const bool cappotto = tricks_dichiarante == 0 || tricks_dichiarante == 12;
        if (!campo("cappotto") || campo("cappotto")->booleano != cappotto) errore("cappotto flag is wrong");
        // Contracts 3, 4 and 5 are worth 2, 4 and 8, doubled on a cappotto.
        const int base = codice == 3 ? 2 : codice == 4 ? 4 : 8;
        const int posta = base * (cappotto ? 2 : 1);
        const int solo = terzi_mano[static_cast<std::size_t>(d - 1)];
        // 35 is odd, so there is no tie: the declarer wins with 18 thirds or more.
        const int al_dichiarante = solo > 35 - solo ? posta : -posta;
        const auto punti = v("points");
        if (punti.size() != 3) return errore("result without points");
        for (int p = 1; p <= 3; ++p) {
            // Each opponent gets minus half the declarer's points. Example: contract 4 lost
            // without cappotto gives the declarer -4 and each other player +2, summing to zero.
            const int atteso = p == d ? al_dichiarante : -al_dichiarante / 2;
            if (punti[static_cast<std::size_t>(p - 1)] != atteso)
                errore("player " + std::to_string(p) + " gets " + std::to_string(punti[static_cast<std::size_t>(p - 1)]) +
                       " points, the contract gives " + std::to_string(atteso));
        }

        // Totals: the match's hands so far; a hand number seen again replaces its earlier result,
        // hand 1 starts a new match.
        if (h < 1) return errore("hand number out of range");
        if (h == 1) {
            partita_.clear();
            ++partite_;
        }
        // Drops this hand number and every later one, so a repeated hand replaces its earlier
        // result and the hands after it.
        partita_.erase(partita_.lower_bound(static_cast<int>(h)), partita_.end());
        // The previous hand of the match must be present.
        if (h > 1 && !partita_.count(static_cast<int>(h - 1))) errore("a hand number skipped");
        partita_[static_cast<int>(h)] = {punti[0], punti[1], punti[2]};
        std::array<long long, 3> attesi{};
        // The totals are recomputed from every hand kept for the match.
        for (const auto& [k, pts] : partita_)
            for (std::size_t p = 0; p < 3; ++p) attesi[p] += pts[p];
        const auto totali = v("totals");
        if (totali.size() != 3 || totali[0] != attesi[0] || totali[1] != attesi[1] || totali[2] != attesi[2])
            errore("totals are not the sum of the match's hands");
    }

    std::size_t massimo_errori_;
    std::size_t errori_ = 0;
    std::size_t riga_ = 0;
    // Valid only while riga dispatches a line.
    const std::map<std::string, Valore>* ev_ = nullptr;
    std::string ultimo_tipo_;

    bool in_mano_ = false, contratto_chiuso_ = false;
    long long numero_mano_ = 0;
    std::array<int, 4> dichiarazioni_{};
    std::array<std::set<int>, 4> mani_;
    std::set<int> monte_;
    int carte_giocate_ = 0, prese_ = 0;
    // presa_ holds the card each seat laid in the current trick, 0 when it has not played yet.
    std::array<int, 4> prese_di_{}, terzi_di_{}, presa_{};
    // ultimo_vincitore_ is 0 before the first trick of a hand.
    int capo_ = 0, atteso_ = 0, ultimo_vincitore_ = 0;
    std::vector<int> mazzo_precedente_;
    long long cartaro_precedente_ = 0;
    // Maps a hand number to the three players' points, in order of hand number.
    std::map<int, std::array<int, 3>> partita_;

    long long risultati_ = 0, distribuzioni_ = 0, replay_ = 0, tutti_passo_ = 0, prese_totali_ = 0, partite_ = 0;
};

int uso() {
    std::fprintf(stderr, "usage: velastro_logcheck [--hands N] LOG\n");
    return 2;
}

}  // namespace

// Takes at most one path; any other argument starting with '-', or a second path, prints the
// usage.
int main(int argc, char** argv) {
    long long mani = -1;
    const char* percorso = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--hands" && i + 1 < argc) {
            char* fine = nullptr;
            mani = std::strtoll(argv[++i], &fine, 10);
            // The whole count must parse as a number, and a negative count is refused.
            if (*fine != '\0' || mani < 0) return uso();
        } else if (!percorso && !a.empty() && a[0] != '-') {
            percorso = argv[i];
        } else {
            return uso();
        }
    }
    if (!percorso) return uso();
    // Binary mode keeps the carriage returns, which the reader skips.
    std::ifstream in(percorso, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "velastro_logcheck: cannot read %s\n", percorso);
        return 2;
    }
    Controllo controllo(20);
    std::string linea;
    std::size_t n = 0;
    while (std::getline(in, linea)) controllo.riga(++n, linea);
    // getline also stops at end of file, so only bad() marks a failed read.
    if (in.bad()) {
        std::fprintf(stderr, "velastro_logcheck: error reading %s\n", percorso);
        return 2;
    }
    return controllo.concludi(mani);
}
