// The model against the table: headless runs of the program are replayed event by event through
// the rules library (deal, declarations, call, exchange, return, cards), and every trick's
// winner and points and every hand's result must be the table's, to the last bit of the floats.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/mano.h"

using namespace velastro;
using namespace velastro::regole;

namespace {

// The fields of one flat JSON Lines event, read where they stand. The events replayed here hold
// numbers, booleans and (nested) lists of numbers only.
class Evento {
public:
    explicit Evento(std::string_view riga) : riga_(riga) {}

    // Returns the text between the opening `{"ev":"` and the next quote, so `{"ev":"deal",...`
    // gives "deal". A line that does not start exactly that way gives an empty type, which `riga`
    // ignores.
    std::string_view tipo() const {
        constexpr std::string_view inizio = "{\"ev\":\"";
        if (riga_.substr(0, inizio.size()) != inizio) return {};
        const size_t fine = riga_.find('"', inizio.size());
        return fine == std::string_view::npos ? std::string_view{} : riga_.substr(inizio.size(), fine - inizio.size());
    }
    // Parses the digits at the start of the value. If the key is absent or the text is not a
    // number, -999 is returned instead.
    long long intero(std::string_view k) const {
        std::string_view v = valore(k);
        long long n = -999;
        std::from_chars(v.data(), v.data() + v.size(), n);
        return n;
    }
    // Only the literal text `true` counts. A missing key or any other value reads as false.
    bool vero(std::string_view k) const { return valore(k).substr(0, 4) == "true"; }
    // Gives an empty vector when the key is missing or its value is not a list. An element that
    // does not parse becomes -999.
    std::vector<int> interi(std::string_view k) const {
        std::vector<int> out;
        std::string_view v = valore(k);
        lista(v, [&](std::string_view x) {
            int n = -999;
            std::from_chars(x.data(), x.data() + x.size(), n);
            out.push_back(n);
        });
        return out;
    }
    std::vector<float> reali(std::string_view k) const {
        std::vector<float> out;
        std::string_view v = valore(k);
        lista(v, [&](std::string_view x) { out.push_back(reale(x)); });
        return out;
    }
    float reale_di(std::string_view k) const { return reale(valore(k)); }
    // Reads a list of lists, so `[[1,2],[3]]` gives {{1,2},{3}}. `lista` consumes each inner list
    // up to and including its `]`. The comma between lists is skipped here, and the loop stops at
    // the outer `]`.
    std::vector<std::vector<int>> liste(std::string_view k) const {
        std::vector<std::vector<int>> out;
        std::string_view v = valore(k);
        if (v.empty() || v[0] != '[') return out;
        v.remove_prefix(1);
        while (!v.empty() && v[0] == '[') {
            out.emplace_back();
            lista(v, [&](std::string_view x) {
                int n = -999;
                std::from_chars(x.data(), x.data() + x.size(), n);
                out.back().push_back(n);
            });
            if (!v.empty() && v[0] == ',') v.remove_prefix(1);
        }
        return out;
    }

private:
    // The view runs to the end of the line, so the number is cut at the first `,`, `]` or `}`.
    // This gives `strtof` a terminated string holding only that number.
    static float reale(std::string_view x) {
        // The log writes the shortest text that reads back as the same float.
        const std::string s(x.substr(0, x.find_first_of(",]}")));
        return std::strtof(s.c_str(), nullptr);
    }
    // The search text includes the key's quotes and the colon. Because of that, "points" cannot
    // match inside `"card_points":`, and "card_points" cannot match `"card_points_thirds":`. The
    // result is the rest of the line from the value on.
    std::string_view valore(std::string_view k) const {
        const std::string chiave = "\"" + std::string(k) + "\":";
        const size_t i = riga_.find(chiave);
        return i == std::string_view::npos ? std::string_view{} : riga_.substr(i + chiave.size());
    }
    // Calls f on each element of the list at the start of v, and leaves v after the list.
    template <class F>
    static void lista(std::string_view& v, F f) {
        if (v.empty() || v[0] != '[') return;
        v.remove_prefix(1);
        // Each element runs up to the next `,` or `]`. The comma after it is dropped, and the
        // final `]` is dropped after the loop.
        while (!v.empty() && v[0] != ']') {
            const size_t fine = v.find_first_of(",]");
            f(v.substr(0, fine));
            v.remove_prefix(fine);
            if (v[0] == ',') v.remove_prefix(1);
        }
        if (!v.empty()) v.remove_prefix(1);
    }

    // This is a view into the caller's line, so that line must outlive the `Evento`.
    std::string_view riga_;
};

// Replays a log through the model and reports the first differences.
class Replica {
public:
    // These count the hands whose result was compared, the tricks closed, and the times a "di
    // mano" option had to be flipped.
    int risultati = 0, prese = 0, opzioni_cambiate = 0;

    // Until a deal opens a hand, and after a hand ends or fails, every event except `deal` is
    // skipped. Unknown event types are ignored.
    void riga(size_t numero, std::string_view testo) {
        numero_ = numero;
        const Evento e(testo);
        const std::string_view t = e.tipo();
        if (t == "deal") deal(e);
        else if (!in_mano_) return;
        else if (t == "declare") declare(e);
        else if (t == "allpass") allpass();
        else if (t == "call") call(e);
        else if (t == "exchange") exchange(e);
        else if (t == "return") restituzione(e);
        else if (t == "play") play(e);
        else if (t == "trick") trick(e);
        else if (t == "result") result(e);
    }
    bool guasta() const { return errori_ > 0; }

private:
    // Every fault is counted, but only the first ten are reported. Clearing `in_mano_` makes later
    // events of this hand be skipped until the next deal.
    void guasto(const std::string& cosa) {
        if (++errori_ <= 10) ADD_FAILURE() << "line " << numero_ << ": " << cosa;
        in_mano_ = false;  // the rest of this hand would only repeat the fault
    }
    template <class A, class B>
    void uguali(const A& modello, const B& tavolo, const char* cosa) {
        if (!(modello == tavolo)) guasto(std::string(cosa) + " differs from the table's");
    }
    void vero(bool condizione, const char* cosa) {
        if (!condizione) guasto(std::string("the model expected ") + cosa);
    }

    // Legality is checked before applying, so an illegal action ends the hand without touching the
    // state. Each applied action is kept so that `play` can rebuild the hand.
    void applica_registra(const Azione& a) {
        vero(legale(m_, a), "a legal action");
        if (!in_mano_) return;
        azioni_.push_back(a);
        applica(m_, a);
    }

    void deal(const Evento& e) {
        // A new deal is expected only after a finished or all-pass hand.
        if (in_mano_) vero(m_.fase == Fase::Finita || m_.fase == Fase::TuttiPasso, "a deal between hands");
        in_mano_ = true;
        const std::vector<int> deck = e.interi("deck");
        vero(deck.size() == 40, "a deck of forty");
        // This stops before indexing `deck` when its size check failed.
        if (!in_mano_) return;
        // `mazzo_` is indexed 1..40, and slot 0 stays unused.
        for (int i = 1; i <= 40; ++i) mazzo_[static_cast<size_t>(i)] = static_cast<int16_t>(deck[static_cast<size_t>(i - 1)]);
        cartaro_ = static_cast<int>(e.intero("dealer"));
        m_ = distribuisci(mazzo_, cartaro_, opzioni_);
        azioni_.clear();
        const auto mani = e.liste("hands");
        vero(mani.size() == 3, "three hands");
        for (int p = 1; p <= 3 && in_mano_; ++p) {
            const auto& r = m_.carte_in_mano[static_cast<size_t>(p)];
            // The model's hand slots 1..12 are compared with the table's list for that player.
            uguali(std::vector<int>(r.begin() + 1, r.begin() + 13), mani[static_cast<size_t>(p - 1)], "a hand's slots");
        }
        uguali(std::vector<int>(m_.monte.begin(), m_.monte.end()), e.interi("talon"), "the talon");
    }

    void declare(const Evento& e) {
        uguali(static_cast<long long>(m_.turno), e.intero("player"), "the speaker");
        applica_registra(Azione::dichiara(static_cast<int>(e.intero("code"))));
    }

    void allpass() {
        // No `result` follows an all-pass, so the hand ends here.
        vero(m_.fase == Fase::TuttiPasso, "an all-pass");
        in_mano_ = false;
    }

    void call(const Evento& e) {
        uguali(static_cast<long long>(m_.dichiarante), e.intero("declarer"), "the declarer");
        applica_registra(Azione::chiama(static_cast<int>(e.intero("card"))));
        uguali(static_cast<long long>(m_.detentore_chiamata), e.intero("holder"), "the called card's holder");
    }

    void exchange(const Evento& e) {
        uguali(static_cast<long long>(m_.dichiarante), e.intero("player"), "the declarer");
        const auto prese_dal_monte = e.interi("taken"), date = e.interi("given");
        // Taken and given cards must pair one for one, with at most four pairs. The pairs are
        // added in log order, because a card put back can be taken again in a later pair.
        vero(prese_dal_monte.size() == date.size() && date.size() <= 4, "an exchange one for one");
        if (!in_mano_) return;
        Azione a = Azione::scambia();
        for (size_t i = 0; i < date.size(); ++i) a.coppia(prese_dal_monte[i], date[i]);
        applica_registra(a);
    }

    void restituzione(const Evento& e) {
        uguali(static_cast<long long>(m_.dichiarante), e.intero("from"), "the declarer");
        uguali(static_cast<long long>(m_.detentore_chiamata), e.intero("to"), "the called card's holder");
        applica_registra(Azione::restituisci(static_cast<int>(e.intero("card"))));
    }

    void play(const Evento& e) {
        const int p = static_cast<int>(e.intero("player"));
        // The log does not record the "di mano" options, which the person may change from the
        // menu: a first lead by the other side of that choice tells it, and the hand is
        // replayed with it.
        if (m_.fase == Fase::Gioco && m_.carte_giocate == 0 && p != m_.turno &&
            (m_.dichiarazione == DICH_SOLO || m_.dichiarazione == DICH_SOLISSIMO)) {
            // The option flipped is the one belonging to the contract.
            bool& opzione = m_.dichiarazione == DICH_SOLO ? opzioni_.solo_di_mano : opzioni_.solissimo_di_mano;
            opzione = !opzione;
            ++opzioni_cambiate;
            // The hand is re-dealt from the kept deck and dealer with the flipped option. The
            // recorded actions are then reapplied, so the leader is recomputed. Played cards are
            // not recorded, which is enough because this happens only at the first card.
            m_ = distribuisci(mazzo_, cartaro_, opzioni_);
            for (const Azione& a : azioni_) applica(m_, a);
        }
        // This check happens after any re-deal, so a flip that does not fix the lead still fails
        // here.
        uguali(static_cast<long long>(m_.turno), static_cast<long long>(p), "the player to play");
        const Azione a = Azione::gioca(static_cast<int>(e.intero("card")), static_cast<int>(e.intero("signal")));
        vero(legale(m_, a), "a legal card");
        if (!in_mano_) return;
        gioca(m_, a.carta, a.segnale);
    }

    void trick(const Evento& e) {
        vero(presa_completa(m_), "a full trick");
        if (!in_mano_) return;
        const Presa p = chiudi_presa(m_);
        ++prese;
        uguali(static_cast<long long>(p.numero), e.intero("n"), "the trick's number");
        uguali(static_cast<long long>(p.capo), e.intero("leader"), "the trick's leader");
        uguali(static_cast<long long>(p.vincitore), e.intero("winner"), "the trick's winner");
        // The trick's cards run from index 1, in player order.
        uguali(std::vector<int>(p.carte.begin() + 1, p.carte.end()), e.interi("cards"), "the trick's cards");
        // The points are compared as floats with `==`, so they must match to the last bit.
        uguali(static_cast<float>(p.punti), e.reale_di("points"), "the trick's points");
    }

    void result(const Evento& e) {
        vero(finita(m_), "a finished hand");
        if (!in_mano_) return;
        in_mano_ = false;
        ++risultati;
        const Risultato r = risultato(m_);
        uguali(static_cast<long long>(r.dichiarante), e.intero("declarer"), "the declarer");
        uguali(static_cast<long long>(r.contratto), e.intero("code"), "the contract");
        // The model's per-player arrays are indexed from 1, and the log lists players 1..3.
        uguali(std::vector<float>(r.carte.begin() + 1, r.carte.end()), e.reali("card_points"), "the card points");
        uguali(std::vector<int>(r.terzi.begin() + 1, r.terzi.end()), e.interi("card_points_thirds"), "the thirds");
        uguali(r.cappotto, e.vero("cappotto"), "the cappotto");
        uguali(std::vector<int>(r.punti.begin() + 1, r.punti.end()), e.interi("points"), "the match points");
    }

    Mano m_;
    bool in_mano_ = false;
    // The options carry over from hand to hand, so a flip found in one hand stays for the later
    // ones.
    Opzioni opzioni_{};  // the settings' defaults
    // These are the last deal's deck and dealer, kept so that `play` can re-deal.
    std::array<int16_t, 41> mazzo_{};
    int cartaro_ = 0;
    std::vector<Azione> azioni_;
    size_t numero_ = 0;
    int errori_ = 0;
};

// `persona`, `seme` and `mani` go to the program's `--human`, `--seed` and `--hands` options.
struct Corsa {
    const char* persona;
    int seme, mani;
};

// Runs the program headless and replays its log; returns the replay for its counts.
Replica replica_corsa(const Corsa& c) {
    // Each persona and seed gets its own directory, so runs never share a log.
    const std::filesystem::path cartella = std::filesystem::path(testing::TempDir()) /
                                           ("velastro_rules_" + std::string(c.persona) + std::to_string(c.seme));
    std::filesystem::create_directories(cartella);
    const std::filesystem::path log = cartella / "log.jsonl";
    // The paths are wrapped in single quotes, and the program's output is discarded.
    const std::string comando = std::string("'") + VELASTRO_BINARY + "' --headless --seed " + std::to_string(c.seme) +
                                " --hands " + std::to_string(c.mani) + " --human " + c.persona + " --log '" +
                                log.string() + "' > /dev/null 2>&1";
    Replica r;
    const int uscita = std::system(comando.c_str());
    EXPECT_EQ(uscita, 0) << comando;
    std::ifstream in(log);
    EXPECT_TRUE(in) << log;
    std::string riga;
    size_t n = 0;
    while (std::getline(in, riga) && !r.guasta()) r.riga(++n, riga);
    // The log is deleted whether or not the replay passed.
    std::filesystem::remove_all(cartella);
    return r;
}

}  // namespace

TEST(ManoDifferenziale, IlModelloRigiocaLeManiDelTavolo) {
    // Ten thousand hands: the automatic person plays by the computer players' rules, the random
    // one declares, calls, exchanges and plays anything the table accepts, and changes options.
    const Corsa corse[] = {{"auto", 11, 1000},   {"auto", 12, 1000},   {"auto", 13, 1000},   {"auto", 14, 1000},
                           {"auto", 15, 1000},   {"random", 21, 1000}, {"random", 22, 1000}, {"random", 23, 1000},
                           {"random", 24, 1000}, {"random", 25, 1000}};
    int risultati = 0, prese = 0;
    for (const Corsa& c : corse) {
        SCOPED_TRACE(std::string(c.persona) + " seed " + std::to_string(c.seme));
        const Replica r = replica_corsa(c);
        EXPECT_EQ(r.risultati, c.mani);
        if (std::string_view(c.persona) == "auto") {
            // The automatic person never changes the options, so its runs should need no flip.
            EXPECT_EQ(r.opzioni_cambiate, 0);
        }
        risultati += r.risultati;
        prese += r.prese;
        // Later runs are skipped once one has failed.
        if (HasFailure()) break;
    }
    EXPECT_EQ(risultati, 10000);
    // Every hand has twelve tricks.
    EXPECT_EQ(prese, 12 * 10000);
}
