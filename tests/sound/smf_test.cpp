// The backend's MIDI file reader: it must refuse malformed files without reading out
// of bounds, measure a tune through its tempo map, and cut a tune so that playing the
// cut sounds like the original from that point on.
#ifdef VELASTRO_HAVE_AUDIO_SDL

#include "platform/audio_sdl/smf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "file_suono.h"

namespace velastro {
namespace {

using Byte = std::vector<std::uint8_t>;

Byte intestazione(int formato, int tracce, int divisione) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<std::uint8_t>(formato), 0,
            static_cast<std::uint8_t>(tracce), static_cast<std::uint8_t>(divisione >> 8),
            static_cast<std::uint8_t>(divisione)};
}

Byte traccia(std::initializer_list<std::uint8_t> corpo) {
    Byte t{'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(corpo.size())};
    for (std::uint8_t b : corpo) t.push_back(b);
    return t;
}

Byte file(Byte testa, std::initializer_list<Byte> tracce) {
    for (const auto& t : tracce)
        for (std::uint8_t b : t) testa.push_back(b);
    return testa;
}

struct Rotto {
    const char* perche;
    Byte byte;
};

TEST(LetturaSmf, RefusesMalformedFiles) {
    const std::vector<Rotto> casi{
        {"empty", {}},
        {"header only magic", {'M', 'T', 'h', 'd'}},
        {"header too short", {'M', 'T', 'h', 'd', 0, 0, 0, 5, 0, 0, 0, 1, 0}},
        {"unknown format", file(intestazione(3, 1, 96), {traccia({0, 0xFF, 0x2F, 0})})},
        {"no tracks", intestazione(1, 0, 96)},
        {"zero division", file(intestazione(0, 1, 0), {traccia({0, 0xFF, 0x2F, 0})})},
        {"bad SMPTE rate", file(intestazione(0, 1, 0xE628), {traccia({0, 0xFF, 0x2F, 0})})},
        {"format 0 with two tracks",
         file(intestazione(0, 2, 96), {traccia({0, 0xFF, 0x2F, 0}), traccia({0, 0xFF, 0x2F, 0})})},
        {"missing track", file(intestazione(1, 2, 96), {traccia({0, 0xFF, 0x2F, 0})})},
        {"chunk longer than the file", [] {
             auto b = file(intestazione(0, 1, 96), {traccia({0, 0xFF, 0x2F, 0})});
             b[21] = 0x40;
             return b;
         }()},
        {"no end of track", file(intestazione(0, 1, 96), {traccia({0, 0x90, 60, 100})})},
        {"running status with no status", file(intestazione(0, 1, 96), {traccia({0, 60, 100, 0, 0xFF, 0x2F, 0})})},
        {"data byte with top bit", file(intestazione(0, 1, 96), {traccia({0, 0x90, 0x90, 100, 0, 0xFF, 0x2F, 0})})},
        {"five-byte delta", file(intestazione(0, 1, 96), {traccia({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0})})},
        {"meta longer than track", file(intestazione(0, 1, 96), {traccia({0, 0xFF, 0x01, 0x20, 'a', 0, 0xFF, 0x2F, 0})})},
        {"short tempo", file(intestazione(0, 1, 96), {traccia({0, 0xFF, 0x51, 2, 7, 0xA1, 0, 0xFF, 0x2F, 0})})},
        {"system message", file(intestazione(0, 1, 96), {traccia({0, 0xF2, 0, 0, 0, 0xFF, 0x2F, 0})})},
        {"truncated sysex", file(intestazione(0, 1, 96), {traccia({0, 0xF0, 0x05, 0x7E, 0xF7})})},
    };
    for (const auto& c : casi) {
        std::string errore;
        EXPECT_FALSE(leggi_smf(c.byte, &errore).has_value()) << c.perche;
        EXPECT_FALSE(errore.empty()) << c.perche;
    }
}

// Any prefix of a good file is refused, and no prefix or corrupted copy is read out
// of bounds (the sanitizer build would catch that).
TEST(LetturaSmf, TruncatedOrCorruptedTuneNeverMisreads) {
    const Byte buono = prova::leggi_file(prova::file_musica());
    ASSERT_TRUE(leggi_smf(buono).has_value());
    for (std::size_t n = 0; n < buono.size(); ++n)
        EXPECT_FALSE(leggi_smf(std::span(buono.data(), n)).has_value()) << "prefix of " << n << " bytes";

    std::uint32_t seme = 12345;
    for (int prova = 0; prova < 2000; ++prova) {
        Byte rotto = buono;
        for (int k = 0; k < 4; ++k) {
            seme = seme * 1664525u + 1013904223u;
            rotto[seme % rotto.size()] = static_cast<std::uint8_t>(seme >> 24);
        }
        if (auto b = leggi_smf(rotto)) {
            // Whatever was accepted must survive writing and reading back.
            const auto riletto = leggi_smf(scrivi_smf(*b));
            ASSERT_TRUE(riletto.has_value());
            EXPECT_NEAR(durata_smf_ms(*riletto), durata_smf_ms(*b), 1e-6);
        }
    }
}

TEST(LetturaSmf, DurationFollowsTempoChanges) {
    // 96 ticks a quarter: two quarters at 500 ms, then two at 250 ms.
    const auto b = leggi_smf(file(intestazione(0, 1, 96),
                                  {traccia({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0x81, 0x40, 0xFF, 0x51, 3, 0x03,
                                            0xD0, 0x90, 0x81, 0x40, 0xFF, 0x2F, 0})}));
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(durata_smf_ms(*b), 1500.0, 1e-9);

    // SMPTE: 25 frames of 40 ticks, one tick a millisecond, tempo ignored.
    const auto smpte = leggi_smf(file(intestazione(0, 1, 0xE728),
                                      {traccia({0, 0xFF, 0x51, 3, 0x03, 0xD0, 0x90, 0x89, 0x52, 0xFF, 0x2F, 0})}));
    ASSERT_TRUE(smpte.has_value());
    EXPECT_NEAR(durata_smf_ms(*smpte), 1234.0, 1e-9);
}

TEST(LetturaSmf, GeneratedTuneMeasuresLikeTheIndependentReader) {
    const Byte byte = prova::leggi_file(prova::file_musica());
    std::string errore;
    const auto atteso = prova::analizza_midi(byte, errore);
    ASSERT_TRUE(atteso.has_value()) << errore;
    const auto b = leggi_smf(byte);
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(durata_smf_ms(*b), atteso->durata_s() * 1000.0, 0.01);
    const auto riletto = leggi_smf(scrivi_smf(*b));
    ASSERT_TRUE(riletto.has_value());
    EXPECT_NEAR(durata_smf_ms(*riletto), durata_smf_ms(*b), 1e-9);
}

// 100 ticks a quarter at 100 ms a quarter: one tick is one millisecond.
Byte brano_di_prova() {
    return file(intestazione(1, 2, 100),
                {traccia({0, 0xFF, 0x51, 3, 0x01, 0x86, 0xA0,   // tempo 100000
                          0x84, 0x58, 0xFF, 0x2F, 0}),           // end at 600
                 traccia({0, 0xC0, 21,                           // accordion
                          0, 0xB0, 7, 100,                       // volume 100 ...
                          0, 0x90, 60, 90,                       // C held over the cut
                          10, 0xFF, 0x06, 1, 'x',                // a marker
                          40, 0xB0, 7, 80,                       // ... then 80
                          50, 0x90, 64, 70,                      // E at 100
                          20, 0xE0, 0, 0x50,                     // bend at 120
                          30, 0x80, 64, 0,                       // E off at 150
                          50, 0x80, 60, 0,                       // C off at 200: at the cut exactly
                          0, 0x90, 62, 80,                       // D from 200 to 250
                          50, 0x80, 62, 0,
                          50, 0x90, 67, 85,                      // G at 300
                          0x81, 0x48, 0x80, 67, 0,               // off at 500
                          0x64, 0xFF, 0x2F, 0})});               // end at 600
}

TEST(TaglioSmf, KeepsTheSetupAndRestartsHeldNotes) {
    const auto b = leggi_smf(brano_di_prova());
    ASSERT_TRUE(b.has_value());
    ASSERT_NEAR(durata_smf_ms(*b), 600.0, 1e-9);

    const auto t = leggi_smf(scrivi_smf(taglia_smf(*b, 120.0)));
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(durata_smf_ms(*t), 480.0, 1e-9);
    const auto& ev = t->tracce[1].eventi;
    // The program and the latest volume (the marker goes), then C and E, both still
    // sounding at 120, start again; everything after moves 120 ticks earlier.
    auto e = [](std::uint32_t tick, std::uint8_t s, std::uint8_t d1, std::uint8_t d2) {
        return std::tuple(tick, s, d1, d2);
    };
    std::vector<std::tuple<std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t>> visti;
    for (const auto& x : ev) visti.emplace_back(x.tick, x.stato, x.dato1, x.dato2);
    const std::vector<std::tuple<std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t>> attesi{
        e(0, 0xC0, 21, 0),   e(0, 0xB0, 7, 80),  e(0, 0x90, 60, 90), e(0, 0x90, 64, 70),
        e(0, 0xE0, 0, 0x50), e(30, 0x80, 64, 0), e(80, 0x80, 60, 0), e(80, 0x90, 62, 80),
        e(130, 0x80, 62, 0), e(180, 0x90, 67, 85), e(380, 0x80, 67, 0),
    };
    EXPECT_EQ(visti, attesi);
}

TEST(TaglioSmf, NoteEndingAtTheCutIsNotRestarted) {
    const auto b = leggi_smf(brano_di_prova());
    ASSERT_TRUE(b.has_value());
    const auto t = taglia_smf(*b, 200.0);
    for (const auto& x : t.tracce[1].eventi)
        EXPECT_FALSE((x.stato & 0xF0) == 0x90 && x.dato1 == 60) << "C ends at the cut and must stay silent";
    EXPECT_NEAR(durata_smf_ms(t), 400.0, 1e-9);
}

// Cutting the real tune anywhere leaves the rest of it, with the tempo in force at
// that point, and every note that sounds is also released.
TEST(TaglioSmf, GeneratedTuneCutAnywhereKeepsItsRemainder) {
    const auto b = leggi_smf(prova::leggi_file(prova::file_musica()));
    ASSERT_TRUE(b.has_value());
    const double totale = durata_smf_ms(*b);
    for (double da : {1.0, 1000.0, 20000.0, 30500.0, totale - 2500.0, totale - 1.0, totale, totale + 1e6}) {
        SCOPED_TRACE(da);
        const auto byte = scrivi_smf(taglia_smf(*b, da));
        std::string errore;
        const auto m = prova::analizza_midi(byte, errore);
        ASSERT_TRUE(m.has_value()) << errore;
        const double atteso = std::max(0.0, totale - da);
        EXPECT_NEAR(m->durata_s() * 1000.0, atteso, 2.0);
        for (const auto& tr : m->tracce) {
            std::map<std::pair<int, int>, int> accese;
            for (const auto& x : tr) {
                const int tipo = x.stato & 0xF0;
                if (x.stato >= 0xF0) continue;
                if (tipo == 0x90 && x.dato2 > 0) ++accese[{x.stato & 0x0F, x.dato1}];
                else if (tipo == 0x80 || tipo == 0x90) --accese[{x.stato & 0x0F, x.dato1}];
            }
            for (const auto& [nota, n] : accese) {
                EXPECT_LE(n, 0) << "note " << nota.second << " never released";
            }
        }
    }
}

}  // namespace
}  // namespace velastro

#endif  // VELASTRO_HAVE_AUDIO_SDL
