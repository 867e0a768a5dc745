// The fixed rules on the model against the table: headless runs of the program (the automatic
// person in seat 1, the computer players in seats 2 and 3) are replayed on the rules model, and
// at every decision of seat 2 or 3 the pure functions must choose what the table chose: the
// declaration, the card called, the cards exchanged, the card given back, each card and its
// signal (where the table drew a card at random, a card the draw can give).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "classico.h"
#include "rules/mano.h"

using namespace velastro;
using namespace velastro::regole;

namespace {

// The fields of one JSON Lines event of the log, numbers and lists of numbers.
class Evento {
public:
    explicit Evento(std::string_view riga) : riga_(riga) {}
    std::string_view tipo() const {
        constexpr std::string_view inizio = "{\"ev\":\"";
        if (riga_.substr(0, inizio.size()) != inizio) return {};
        const size_t fine = riga_.find('"', inizio.size());
        return riga_.substr(inizio.size(), fine - inizio.size());
    }
    int intero(std::string_view k) const {
        const std::string_view v = valore(k);
        int n = -999;
        std::from_chars(v.data(), v.data() + v.size(), n);
        return n;
    }
    std::vector<int> interi(std::string_view k) const {
        std::vector<int> out;
        std::string_view v = valore(k);
        if (v.empty() || v[0] != '[') return out;
        v.remove_prefix(1);
        while (!v.empty() && v[0] != ']') {
            int n = -999;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            out.push_back(n);
            v.remove_prefix(static_cast<size_t>(r.ptr - v.data()));
            if (!v.empty() && v[0] == ',') v.remove_prefix(1);
        }
        return out;
    }

private:
    std::string_view valore(std::string_view k) const {
        const std::string chiave = "\"" + std::string(k) + "\":";
        const size_t i = riga_.find(chiave);
        return i == std::string_view::npos ? std::string_view{} : riga_.substr(i + chiave.size());
    }
    std::string_view riga_;
};

std::vector<int> ordinate(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::string elenco(const std::vector<int>& v) {
    std::string s = "[";
    for (int x : v) s += (s.size() > 1 ? " " : "") + std::to_string(x);
    return s + "]";
}

class Replica {
public:
    int confrontate = 0, estratte = 0, mani = 0, rimescolate = 0;

    void riga(std::string_view testo) {
        const Evento e(testo);
        const std::string_view t = e.tipo();
        if (t == "deal") deal(e);
        if (!in_mano_) return;
        if (t == "declare") declare(e);
        else if (t == "call") call(e);
        else if (t == "exchange") exchange(e);
        else if (t == "return") restituzione(e);
        else if (t == "play") play(e);
        else if (t == "trick") chiudi_presa(m_);
        else if (t == "allpass" || t == "result") in_mano_ = false;
    }
    bool guasta() const { return errori_ > 0; }

private:
    void guasto(const std::string& cosa) {
        if (++errori_ <= 5) ADD_FAILURE() << "hand " << mani << ": " << cosa;
        in_mano_ = false;
    }
    bool computer() const { return chi_decide(m_) == 2 || chi_decide(m_) == 3; }

    void deal(const Evento& e) {
        const std::vector<int> deck = e.interi("deck");
        std::array<int16_t, 41> mazzo{};
        for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(deck[static_cast<size_t>(i - 1)]);
        // A new match starts the Busso memory afresh; otherwise it carries over.
        const int busso = e.intero("hand") == 1 ? 0 : m_.seme_busso;
        m_ = distribuisci(mazzo, e.intero("dealer"), {}, busso);
        in_mano_ = true;
        ++mani;
    }
    void declare(const Evento& e) {
        const int codice = e.intero("code");
        if (computer()) confronta(classico::decidi(m_, dado_).azione.carta, codice, "the declaration");
        applica(m_, Azione::dichiara(codice));
    }
    void call(const Evento& e) {
        const int carta = e.intero("card");
        if (computer()) confronta(classico::decidi(m_, dado_).azione.carta, carta, "the card called");
        applica(m_, Azione::chiama(carta));
    }
    void exchange(const Evento& e) {
        const auto prese = e.interi("taken"), date = e.interi("given");
        if (computer()) {
            // The same cards in and out of the talon; then the rules' own pairs, so that the
            // slots stay the table's.
            const Azione a = classico::decidi(m_, dado_).azione;
            const size_t passi = classico::passi_scambio(m_, dado_).size();
            Mano dopo = m_;
            applica(dopo, a);
            std::vector<int> prima(m_.monte.begin(), m_.monte.end()), ora(dopo.monte.begin(), dopo.monte.end());
            std::sort(prima.begin(), prima.end());
            std::sort(ora.begin(), ora.end());
            std::vector<int> p, d;
            std::set_difference(prima.begin(), prima.end(), ora.begin(), ora.end(), std::back_inserter(p));
            std::set_difference(ora.begin(), ora.end(), prima.begin(), prima.end(), std::back_inserter(d));
            ++confrontate;
            if (p != ordinate(prese) || d != ordinate(date))
                return guasto("the exchange differs from the table's: the model takes " + elenco(p) + " for " + elenco(d) +
                              ", the table " + elenco(ordinate(prese)) + " for " + elenco(ordinate(date)));
            m_ = dopo;
            // More steps than the rules' four pairs: the cards are the table's, their slots
            // may not be, and the declarer's follows read the slots.
            if (passi > 4) {
                ++rimescolate;
                in_mano_ = false;
            }
            return;
        }
        Azione a = Azione::scambia();
        for (size_t i = 0; i < date.size(); ++i) a.coppia(prese[i], date[i]);
        applica(m_, a);
    }
    void restituzione(const Evento& e) {
        const int carta = e.intero("card");
        if (computer()) confronta(classico::decidi(m_, dado_).azione.carta, carta, "the card given back");
        applica(m_, Azione::restituisci(carta));
    }
    void play(const Evento& e) {
        const int carta = e.intero("card"), segnale = e.intero("signal");
        if (computer()) {
            const classico::SceltaCarta s = classico::scelta_carta(m_);
            if (s.carta != 0) {
                confronta(s.carta, carta, "the card");
            } else {
                ++estratte;
                if (!classico::estraibile(m_, s.segue, carta)) guasto("a card the table's draw cannot give");
            }
            confronta(s.segnale, segnale, "the signal");
            m_.seme_busso = static_cast<uint8_t>(s.seme_busso);
        }
        if (!in_mano_) return;
        gioca(m_, carta, segnale);
    }
    void confronta(int modello, int tavolo, const char* cosa) {
        ++confrontate;
        if (modello != tavolo)
            guasto(std::string(cosa) + ": the rules on the model give " + std::to_string(modello) + ", the table " +
                   std::to_string(tavolo));
    }

    Mano m_;
    bool in_mano_ = false;
    int errori_ = 0;
    classico::Dado dado_{7};
};

}  // namespace

TEST(Classico, SceglieComeITavoli) {
    int confrontate = 0, estratte = 0;
    for (int seme : {101, 102, 103, 104}) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        const auto cartella = std::filesystem::path(testing::TempDir()) / ("velastro_classico_" + std::to_string(seme));
        std::filesystem::create_directories(cartella);
        const auto log = cartella / "log.jsonl";
        const std::string comando = std::string("'") + VELASTRO_BINARY + "' --headless --seed " + std::to_string(seme) +
                                    " --hands 500 --human auto --log '" + log.string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
        std::ifstream in(log);
        Replica r;
        for (std::string riga; std::getline(in, riga) && !r.guasta();) r.riga(riga);
        std::filesystem::remove_all(cartella);
        EXPECT_GE(r.mani, 500);
        EXPECT_LT(r.rimescolate, 10);
        confrontate += r.confrontate;
        estratte += r.estratte;
        if (HasFailure()) break;
    }
    // Every kind of decision came up, the draws among them.
    EXPECT_GT(confrontate, 20000);
    EXPECT_GT(estratte, 0);
}
