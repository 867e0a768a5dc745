// The SDL2_mixer backend on SDL's dummy audio driver: effects and tune play without
// blocking, the tune reports its end once, and every kind of failure leaves the game
// silent with a single line on standard error.
#ifdef VELASTRO_HAVE_AUDIO_SDL

#include "platform/audio_sdl/audio_sdl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "../harness.h"
#include "file_suono.h"

namespace velastro {
namespace {

using Orologio = std::chrono::steady_clock;
namespace fs = std::filesystem;

int righe(const std::string& testo) {
    int n = 0;
    for (char c : testo) n += c == '\n';
    return n;
}

class AudioSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_SOUNDFONTS");
        cartella_ = fs::temp_directory_path() /
                    ("velastro_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(cartella_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(cartella_, ec);
    }
    fs::path scrivi(const std::string& nome, const std::string& contenuto) {
        const fs::path p = cartella_ / nome;
        std::ofstream(p, std::ios::binary) << contenuto;
        return p;
    }
    // Polls until `fatto` or the deadline; the backend never needs the caller to wait.
    template <class F>
    static bool entro(std::chrono::milliseconds limite, F fatto) {
        const auto fine = Orologio::now() + limite;
        while (Orologio::now() < fine) {
            if (fatto()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fatto();
    }
    fs::path cartella_;
};

TEST_F(AudioSdlTest, EffectsPlayAnyRangeWithoutBlocking) {
    AudioSdl audio;
    ASSERT_TRUE(audio.apri_effetti(prova::file_effetti()));
    EXPECT_TRUE(audio.effetti_aperti());

    struct Intervallo {
        int da, a;
    };
    std::vector<Intervallo> intervalli{{0, 160},   {160, 2320}, {2320, 2500}, {2500, 3180}, {3180, 4000},
                                       {-50, 100}, {3900, 9000}, {500, 500},  {700, 300},   {9000, 9100},
                                       {INT32_MIN, INT32_MAX}};
    // More distinct ranges than the backend keeps prepared, so old ones are dropped
    // while one may be playing.
    for (int i = 0; i < 100; ++i) intervalli.push_back({i * 7, i * 7 + 150});
    for (const auto& r : intervalli) {
        const auto prima = Orologio::now();
        audio.suona_segmento(r.da, r.a);
        EXPECT_LT(Orologio::now() - prima, std::chrono::milliseconds(100)) << r.da << ".." << r.a;
    }
    EXPECT_TRUE(audio.effetti_aperti());
    audio.chiudi_effetti();
    EXPECT_FALSE(audio.effetti_aperti());
    audio.suona_segmento(0, 160);  // closed: nothing happens
}

TEST_F(AudioSdlTest, MissingOrBrokenFilesFailWithOneLinePerKind) {
    AudioSdl audio;
    const fs::path rotto_wav = scrivi("rotto.wav", "RIFF\x10\0\0\0WAVEnot really a wave file");
    const fs::path rotto_mid = scrivi("rotto.mid", std::string("MThd\0\0\0\x06\0\x01\0\x01\x01\xE0MTrk\0\0\0\x40", 22));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.apri_effetti(cartella_ / "manca.wav"));
    EXPECT_FALSE(audio.apri_effetti(rotto_wav));
    EXPECT_FALSE(audio.apri_effetti(cartella_));  // a directory
    EXPECT_FALSE(audio.effetti_aperti());
    audio.suona_segmento(0, 160);
    EXPECT_FALSE(audio.apri_musica(cartella_ / "manca.mid"));
    EXPECT_FALSE(audio.apri_musica(rotto_mid));
    EXPECT_FALSE(audio.apri_musica(rotto_wav));
    audio.suona_musica(0);
    EXPECT_EQ(audio.posizione_musica(), 0);
    EXPECT_EQ(audio.lunghezza_musica(), 0);
    EXPECT_FALSE(audio.prendi_fine_musica());
    const std::string errori = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(righe(errori), 2) << errori;

    // A failure does not stick: the real files still open afterwards.
    EXPECT_TRUE(audio.apri_effetti(prova::file_effetti()));
    EXPECT_TRUE(audio.apri_musica(prova::file_musica()));
}

TEST_F(AudioSdlTest, TuneLengthComesFromItsTempoMap) {
    std::string errore;
    const auto midi = prova::analizza_midi(prova::leggi_file(prova::file_musica()), errore);
    ASSERT_TRUE(midi.has_value()) << errore;
    AudioSdl audio;
    ASSERT_TRUE(audio.apri_musica(prova::file_musica()));
    EXPECT_NEAR(audio.lunghezza_musica(), midi->durata_s() * 1000.0, 1.0);
    EXPECT_EQ(audio.posizione_musica(), 0);
    audio.chiudi_musica();
    EXPECT_EQ(audio.lunghezza_musica(), 0);
}

TEST_F(AudioSdlTest, TuneReportsItsEndOnceAndWakesTheDriver) {
    AudioSdl audio;
    std::atomic<int> sveglie{0};
    audio.sveglia = [&sveglie] { ++sveglie; };
    ASSERT_TRUE(audio.apri_musica(prova::file_musica()));
    const int lunghezza = audio.lunghezza_musica();
    ASSERT_GT(lunghezza, 1000);

    audio.suona_musica(lunghezza - 400);
    const int subito = audio.posizione_musica();
    EXPECT_GE(subito, lunghezza - 400);
    EXPECT_LE(subito, lunghezza);
    EXPECT_FALSE(audio.prendi_fine_musica());

    // The synthesiser lets the last notes ring out for up to two seconds after the
    // last event, and the dummy driver runs slower than real time on a busy machine.
    ASSERT_TRUE(entro(std::chrono::seconds(20), [&] { return sveglie.load() > 0; }));
    EXPECT_TRUE(audio.prendi_fine_musica());
    EXPECT_FALSE(audio.prendi_fine_musica());  // only once
    EXPECT_EQ(audio.posizione_musica(), lunghezza);
    EXPECT_EQ(sveglie.load(), 1);
}

// Restarting or closing the tune stops it on purpose: that is not its end.
TEST_F(AudioSdlTest, StartingElsewhereMovesThePositionAndIsNotAnEnd) {
    AudioSdl audio;
    std::atomic<int> sveglie{0};
    audio.sveglia = [&sveglie] { ++sveglie; };
    ASSERT_TRUE(audio.apri_musica(prova::file_musica()));

    audio.suona_musica(20000);
    EXPECT_GE(audio.posizione_musica(), 20000);
    EXPECT_LT(audio.posizione_musica(), 20500);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(audio.posizione_musica(), 20250);

    audio.suona_musica(0);
    EXPECT_LT(audio.posizione_musica(), 500);
    audio.suona_musica(-1000);
    EXPECT_LT(audio.posizione_musica(), 500);
    audio.chiudi_musica();
    EXPECT_EQ(audio.posizione_musica(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(audio.prendi_fine_musica());
    EXPECT_EQ(sveglie.load(), 0);
}

TEST_F(AudioSdlTest, StartingPastTheEndIsTheEnd) {
    AudioSdl audio;
    ASSERT_TRUE(audio.apri_musica(prova::file_musica()));
    audio.suona_musica(audio.lunghezza_musica() + 5000);
    EXPECT_TRUE(audio.prendi_fine_musica());
    EXPECT_EQ(audio.posizione_musica(), audio.lunghezza_musica());
}

TEST_F(AudioSdlTest, WithoutASoundFontOnlyTheTuneIsSilent) {
    AudioSdl audio({cartella_ / "nessuno.sf2"});
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.apri_musica(prova::file_musica()));
    EXPECT_FALSE(audio.apri_musica(prova::file_musica()));
    audio.suona_musica(0);
    EXPECT_EQ(audio.posizione_musica(), 0);
    const std::string errori = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(righe(errori), 1) << errori;
    EXPECT_TRUE(audio.apri_effetti(prova::file_effetti()));
}

TEST_F(AudioSdlTest, WithoutADeviceEverythingIsSilent) {
    ::setenv("SDL_AUDIODRIVER", "velastro_no_such_driver", 1);
    AudioSdl audio;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.apri_effetti(prova::file_effetti()));
    EXPECT_FALSE(audio.apri_musica(prova::file_musica()));
    EXPECT_FALSE(audio.apri_effetti(prova::file_effetti()));
    EXPECT_FALSE(audio.effetti_aperti());
    audio.suona_segmento(0, 160);
    audio.suona_musica(0);
    EXPECT_EQ(audio.posizione_musica(), 0);
    EXPECT_EQ(audio.lunghezza_musica(), 0);
    EXPECT_FALSE(audio.prendi_fine_musica());
    const std::string errori = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(righe(errori), 1) << errori;
}

TEST(AudioSdlSoundfont, DebianGeneralMidiFontComesFirst) {
    const auto elenco = AudioSdl::soundfont_predefiniti();
    ASSERT_FALSE(elenco.empty());
    EXPECT_EQ(elenco.front(), fs::path("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    for (const auto& p : elenco) EXPECT_EQ(p.extension(), ".sf2");
}

// The game with this backend and an assets folder that lacks the sounds (and all but one
// picture): the hands are played in silence, with one line on standard error per channel.
TEST_F(AudioSdlTest, GameWithMissingSoundFilesPlaysOnSilently) {
    fs::create_directories(cartella_ / "images");
    scrivi("images/carta_01.svg", "<svg/>");
    fs::create_directories(cartella_ / "sounds");
    AudioSdl audio;
    // Music and rustle on from the first deal: both channels are tried.
    prova::Partita p("menu canzoni 1\nmenu menu_card_rustle 1\n", "random", 4);
    p.t.audio = &audio;
    p.t.cartella_risorse = cartella_;
    ::testing::internal::CaptureStderr();
    const int stato = p.gioca(10);
    const std::string errori = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(stato, 0) << p.stallo;
    EXPECT_EQ(p.eventi("result").size(), 10u);
    EXPECT_FALSE(audio.effetti_aperti());
    EXPECT_LE(righe(errori), 2) << errori;
}

}  // namespace
}  // namespace velastro

#endif  // VELASTRO_HAVE_AUDIO_SDL
