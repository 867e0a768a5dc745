// The generated effects file and tune: format, placement of the effects inside their
// fixed ranges, and a tune that any General MIDI player accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "file_suono.h"

namespace velastro::prova {
namespace {

// The ranges the game plays; an effect must sound inside its range and be silent at
// its end, so that playing exactly that range never clicks.
struct Effetto {
    int da_ms, a_ms;
    const char* nome;
};
constexpr Effetto kEffetti[] = {
    {0, 160, "fruscio"}, {160, 2320, "volo"}, {2320, 2500, "busso"}, {2500, 3180, "striscio"}, {3180, 4000, "cappotto"},
};

class EffettiGenerati : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string errore;
        auto w = analizza_wav(leggi_file(file_effetti()), errore);
        ASSERT_TRUE(w.has_value()) << file_effetti() << ": " << errore;
        wav_ = new Wav(std::move(*w));
    }
    static void TearDownTestSuite() {
        delete wav_;
        wav_ = nullptr;
    }
    void SetUp() override {
        if (wav_ == nullptr) GTEST_SKIP() << "effects file unreadable";
    }

    static std::vector<double> tratto(double da_ms, double a_ms) {
        const auto i = static_cast<std::size_t>(da_ms * wav_->frequenza / 1000.0);
        const auto j = std::min(wav_->mono.size(), static_cast<std::size_t>(a_ms * wav_->frequenza / 1000.0));
        return {wav_->mono.begin() + static_cast<std::ptrdiff_t>(i), wav_->mono.begin() + static_cast<std::ptrdiff_t>(j)};
    }
    static double rms(const std::vector<double>& x) {
        double s = 0.0;
        for (double v : x) s += v * v;
        return x.empty() ? 0.0 : std::sqrt(s / static_cast<double>(x.size()));
    }
    static double picco(const std::vector<double>& x) {
        double p = 0.0;
        for (double v : x) p = std::max(p, std::abs(v));
        return p;
    }

    static Wav* wav_;
};
Wav* EffettiGenerati::wav_ = nullptr;

TEST_F(EffettiGenerati, Pcm16BitAtAStandardRateAndAtLeastFourSeconds) {
    EXPECT_EQ(wav_->formato, 1);
    EXPECT_EQ(wav_->bit, 16);
    EXPECT_TRUE(wav_->canali == 1 || wav_->canali == 2) << wav_->canali;
    EXPECT_TRUE(wav_->frequenza == 22050 || wav_->frequenza == 44100) << wav_->frequenza;
    EXPECT_GE(wav_->durata_ms(), 4000.0);
}

TEST_F(EffettiGenerati, EachEffectSoundsInItsRangeAndEndsSilent) {
    for (const auto& e : kEffetti) {
        SCOPED_TRACE(e.nome);
        const auto tutto = tratto(e.da_ms, e.a_ms);
        const double p = picco(tutto);
        // Clearly audible, not clipped, not harsh.
        EXPECT_GT(rms(tutto), 0.03);
        EXPECT_GT(p, 0.5);
        EXPECT_LT(p, 0.9);
        // Silent over the last 4 ms, so cutting the file there cannot click.
        EXPECT_LT(picco(tratto(e.a_ms - 4, e.a_ms)), 0.002);
        // The effect starts near the start of its range rather than drifting late.
        const auto prima_parte = tratto(e.da_ms, e.da_ms + (e.a_ms - e.da_ms) * 0.4);
        EXPECT_GT(picco(prima_parte), p / 3.0);
    }
}

TEST_F(EffettiGenerati, LoudestPeakIsAboutMinusThreeDecibels) {
    const double db = 20.0 * std::log10(picco(wav_->mono));
    EXPECT_GT(db, -4.5);
    EXPECT_LT(db, -1.5);
}

class BranoGenerato : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string errore;
        auto m = analizza_midi(leggi_file(file_musica()), errore);
        ASSERT_TRUE(m.has_value()) << file_musica() << ": " << errore;
        midi_ = new Midi(std::move(*m));
    }
    static void TearDownTestSuite() {
        delete midi_;
        midi_ = nullptr;
    }
    void SetUp() override {
        if (midi_ == nullptr) GTEST_SKIP() << "tune unreadable";
    }
    static Midi* midi_;
};
Midi* BranoGenerato::midi_ = nullptr;

TEST_F(BranoGenerato, LastsAboutAMinuteByItsTempoMap) {
    const double s = midi_->durata_s();
    EXPECT_GE(s, 45.0);
    EXPECT_LE(s, 90.0);
}

// A General MIDI tune with a melody and accompaniment: several channels, each
// melodic channel given an instrument before its first note, every note released,
// and no long silence at either end.
TEST_F(BranoGenerato, NotesAreBalancedAndVoicedOnSeveralChannels) {
    std::set<int> canali_con_note;
    std::map<int, std::set<int>> altezze;
    double prima = 1e9, ultima = 0.0;
    for (const auto& traccia : midi_->tracce) {
        std::map<std::pair<int, int>, int> accese;
        std::set<int> con_programma;
        for (const auto& e : traccia) {
            const int tipo = e.stato & 0xF0, canale = e.stato & 0x0F;
            if (e.stato >= 0xF0) continue;
            if (tipo == 0xC0) con_programma.insert(canale);
            if (tipo == 0x90 && e.dato2 > 0) {
                if (canale != 9) {
                    EXPECT_TRUE(con_programma.count(canale)) << "note before program on channel " << canale;
                }
                ++accese[{canale, e.dato1}];
                canali_con_note.insert(canale);
                altezze[canale].insert(e.dato1);
                prima = std::min(prima, midi_->secondi(e.tick));
            } else if (tipo == 0x80 || tipo == 0x90) {
                auto& n = accese[{canale, e.dato1}];
                EXPECT_GT(n, 0) << "release of a note that is not sounding";
                --n;
                ultima = std::max(ultima, midi_->secondi(e.tick));
            }
        }
        for (const auto& [nota, n] : accese) {
            EXPECT_EQ(n, 0) << "note " << nota.second << " left hanging";
        }
    }
    EXPECT_GE(canali_con_note.size(), 3u);
    const auto melodia = std::max_element(altezze.begin(), altezze.end(),
                                          [](auto& a, auto& b) { return a.second.size() < b.second.size(); });
    ASSERT_NE(melodia, altezze.end());
    EXPECT_GE(melodia->second.size(), 8u) << "the melody uses too few pitches to be a tune";
    EXPECT_LT(prima, 3.0);
    EXPECT_GT(ultima, midi_->durata_s() - 3.0);
}

}  // namespace
}  // namespace velastro::prova
