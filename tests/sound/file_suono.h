/*
 * Reads an asset from a directory fixed at build time into a byte vector, then decodes it as a
 * RIFF WAVE file or as a Standard MIDI File. Each parser reports failure by returning an empty
 * optional with a short reason in `errore`. Callers pass the result of `leggi_file` to
 * `analizza_wav` or `analizza_midi`. A WAVE file becomes one averaged channel of samples. A MIDI
 * file becomes one event list per track plus each track's end tick, which `Midi` turns into
 * seconds through the tempo events.
 */
#pragma once
// Strict readers for the generated sound files, written separately from the game's
// own MIDI reader so that the two check each other.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace velastro::prova {

// `VELASTRO_ASSET_DIR` must be defined by the build, otherwise this header does not compile.
inline std::filesystem::path cartella_asset() { return VELASTRO_ASSET_DIR; }
inline std::filesystem::path file_effetti() { return cartella_asset() / "sounds" / "complessivo.wav"; }
inline std::filesystem::path file_musica() { return cartella_asset() / "music" / "lunaspina.mid"; }

// A missing or unreadable file gives an empty vector, because both iterators compare equal at
// once; both parsers then refuse it as too short.
inline std::vector<std::uint8_t> leggi_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numeric fields stay 0 until a "fmt " chunk is read, so `durata_ms` gives 0 rather than
// dividing by zero; 88200 samples at 44100 Hz give 2000 ms.
struct Wav {
    int formato = 0, canali = 0, frequenza = 0, bit = 0;
    std::vector<double> mono;  // channels averaged, in [-1, 1]
    double durata_ms() const { return frequenza > 0 ? 1000.0 * static_cast<double>(mono.size()) / frequenza : 0.0; }
};

// Little-endian value of `n` bytes starting at `i`, with no bounds check, so callers must ensure
// `i + n <= b.size()`; bytes 10 00 00 00 give 16.
inline std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t i, int n) {
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | b[i + static_cast<std::size_t>(k)];
    return v;
}

// Big-endian counterpart of `le`: bytes 00 00 00 06 give 6.
inline std::uint32_t be(const std::vector<std::uint8_t>& b, std::size_t i, int n) {
    std::uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | b[i + static_cast<std::size_t>(k)];
    return v;
}

inline std::optional<Wav> analizza_wav(const std::vector<std::uint8_t>& b, std::string& errore) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        errore = "not RIFF/WAVE";
        return std::nullopt;
    }
    // The RIFF size counts every byte after the first 8, so a file that is truncated or has extra
    // bytes fails here.
    if (le(b, 4, 4) + 8 != b.size()) {
        errore = "RIFF size does not match the file";
        return std::nullopt;
    }
    Wav w;
    bool fmt = false, dati = false;
    // Each chunk has an 8-byte header; fewer than 8 trailing bytes end the walk without an error.
    for (std::size_t i = 12; i + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<std::ptrdiff_t>(i), b.begin() + static_cast<std::ptrdiff_t>(i + 4));
        const std::size_t n = le(b, i + 4, 4);
        const std::size_t corpo = i + 8;
        // Comparing against the remaining space, rather than computing `corpo + n`, cannot
        // overflow.
        if (n > b.size() - corpo) {
            errore = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        // Bits per sample sits at offset 14 of the format body; a later "fmt " chunk overwrites an
        // earlier one.
        if (id == "fmt " && n >= 16) {
            w.formato = static_cast<int>(le(b, corpo, 2));
            w.canali = static_cast<int>(le(b, corpo + 2, 2));
            w.frequenza = static_cast<int>(le(b, corpo + 4, 4));
            w.bit = static_cast<int>(le(b, corpo + 14, 2));
            fmt = true;
        } else if (id == "data" && fmt && w.bit == 16 && w.canali > 0) {
            const std::size_t frame = 2 * static_cast<std::size_t>(w.canali);
            if (n % frame != 0) {
                errore = "data is not a whole number of frames";
                return std::nullopt;
            }
            for (std::size_t f = corpo; f < corpo + n; f += frame) {
                double somma = 0.0;
                for (int c = 0; c < w.canali; ++c)
                    somma += static_cast<std::int16_t>(le(b, f + 2 * static_cast<std::size_t>(c), 2)) / 32768.0;
                w.mono.push_back(somma / w.canali);
            }
            dati = true;
        }
        // Chunks are padded to even length: a 5-byte chunk at offset 12 puts the next header at 12
        // + 8 + 5 + 1 = 26.
        i = corpo + n + (n & 1);
    }
    if (!fmt || !dati) {
        errore = "missing fmt or data chunk";
        return std::nullopt;
    }
    return w;
}

struct EventoMidi {
    std::uint32_t tick = 0;
    std::uint8_t stato = 0, dato1 = 0, dato2 = 0;  // channel messages
    std::uint8_t tipo = 0;                          // meta
    std::vector<std::uint8_t> carico;               // meta / sysex
};

struct Midi {
    int formato = 0, divisione = 0;
    std::vector<std::vector<EventoMidi>> tracce;
    // Filled in track order, one entry per track, by `analizza_midi`.
    std::vector<std::uint32_t> fine;  // end-of-track tick of each track

    // Seconds at `tick`, following every tempo event of the file.
    double secondi(std::uint32_t tick) const {
        // Tempo values are microseconds per quarter, read from three bytes; `analizza_midi`
        // guarantees that every 0x51 payload has exactly three. The stable sort keeps file order
        // among equal ticks, so the later one wins.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> tempi;
        for (const auto& t : tracce)
            for (const auto& e : t)
                if (e.stato == 0xFF && e.tipo == 0x51)
                    tempi.emplace_back(e.tick, (std::uint32_t{e.carico[0]} << 16) | (e.carico[1] << 8) | e.carico[2]);
        std::stable_sort(tempi.begin(), tempi.end(), [](auto& a, auto& b) { return a.first < b.first; });
        double s = 0.0;
        // 500000 µs a quarter applies until the first tempo event. Example with 96 ticks a
        // quarter, tempo changing to 250000 at tick 192: `secondi(384)` = 192·500000/96/1e6 +
        // 192·250000/96/1e6 = 1.0 + 0.5 = 1.5.
        std::uint32_t ora = 0, us = 500000;
        for (const auto& [t, nuovo] : tempi) {
            if (t >= tick) break;
            s += static_cast<double>(t - ora) * us / divisione / 1e6;
            ora = t;
            us = nuovo;
        }
        return s + static_cast<double>(tick - ora) * us / divisione / 1e6;
    }
    // The longest track sets the length; with no tracks this is `secondi(0)`, which is 0.
    double durata_s() const {
        std::uint32_t f = 0;
        for (auto x : fine) f = std::max(f, x);
        return secondi(f);
    }
};

// Every event must be well formed and every track must end with its end-of-track
// event exactly at the end of its chunk.
inline std::optional<Midi> analizza_midi(const std::vector<std::uint8_t>& b, std::string& errore) {
    // Records the reason and yields an empty result, so each check is a single return.
    auto sbaglia = [&errore](const std::string& e) {
        errore = e;
        return std::optional<Midi>{};
    };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || be(b, 4, 4) != 6)
        return sbaglia("bad header chunk");
    Midi m;
    m.formato = static_cast<int>(be(b, 8, 2));
    const std::uint32_t n_tracce = be(b, 10, 2);
    m.divisione = static_cast<int>(be(b, 12, 2));
    // Format 2 is refused, and format 0 must hold exactly one track.
    if (m.formato > 1 || n_tracce == 0 || (m.formato == 0 && n_tracce != 1)) return sbaglia("bad format or track count");
    // A set top bit means SMPTE timing, which is refused here, so `divisione` is 1 to 32767.
    if (m.divisione <= 0 || (m.divisione & 0x8000) != 0) return sbaglia("division must be ticks per quarter");
    std::size_t i = 14;
    // Every chunk after the header must be a track; the count is checked against the header only
    // after all chunks are read.
    while (i < b.size()) {
        if (b.size() - i < 8 || std::string(b.begin() + static_cast<std::ptrdiff_t>(i),
                                            b.begin() + static_cast<std::ptrdiff_t>(i + 4)) != "MTrk")
            return sbaglia("expected a track chunk");
        const std::size_t n = be(b, i + 4, 4);
        std::size_t p = i + 8;
        const std::size_t fine = p + n;
        if (fine > b.size()) return sbaglia("track chunk runs past the end");
        std::vector<EventoMidi> eventi;
        std::uint32_t tick = 0;
        std::uint8_t corrente = 0;
        bool chiusa = false;
        // Up to four bytes of 7 bits each: 0x81 0x48 gives (1 << 7) | 0x48 = 200. A fifth byte, or
        // reaching the chunk end, makes it return false.
        auto vlq = [&](std::uint32_t& v) {
            v = 0;
            for (int k = 0; k < 4 && p < fine; ++k) {
                const std::uint8_t x = b[p++];
                v = (v << 7) | (x & 0x7F);
                if ((x & 0x80) == 0) return true;
            }
            return false;
        };
        while (p < fine && !chiusa) {
            std::uint32_t delta = 0;
            // A delta must be followed by at least a status or data byte.
            if (!vlq(delta) || p >= fine) return sbaglia("bad delta time");
            tick += delta;
            EventoMidi e;
            e.tick = tick;
            std::uint8_t s = b[p];
            if (s == 0xFF || s == 0xF0 || s == 0xF7) {
                ++p;
                e.stato = s;
                if (s == 0xFF) {
                    if (p >= fine) return sbaglia("truncated meta event");
                    e.tipo = b[p++];
                }
                std::uint32_t len = 0;
                if (!vlq(len) || len > fine - p) return sbaglia("bad meta or sysex length");
                e.carico.assign(b.begin() + static_cast<std::ptrdiff_t>(p), b.begin() + static_cast<std::ptrdiff_t>(p + len));
                p += len;
                if (s == 0xFF && e.tipo == 0x51 && len != 3) return sbaglia("bad tempo event");
                // End-of-track must be empty and end its chunk exactly; its tick becomes this
                // track's entry in `m.fine`.
                if (s == 0xFF && e.tipo == 0x2F) {
                    if (len != 0 || p != fine) return sbaglia("end of track is not the last thing in its chunk");
                    m.fine.push_back(tick);
                    chiusa = true;
                    break;
                }
                // Meta and sysex events cancel running status, so a bare data byte after them is
                // refused.
                corrente = 0;
            } else {
                if (s >= 0x80) {
                    if (s >= 0xF0) return sbaglia("system message in a track");
                    corrente = s;
                    ++p;
                } else if (corrente == 0) {
                    return sbaglia("running status without a status");
                }
                e.stato = corrente;
                // Program change and channel pressure carry one data byte; the other channel
                // messages carry two.
                const int n_dati = ((corrente & 0xF0) == 0xC0 || (corrente & 0xF0) == 0xD0) ? 1 : 2;
                if (fine - p < static_cast<std::size_t>(n_dati)) return sbaglia("truncated channel message");
                e.dato1 = b[p++];
                if (n_dati == 2) e.dato2 = b[p++];
                // `dato2` stays 0 for one-byte messages, so only real data bytes can fail this
                // check.
                if (e.dato1 >= 0x80 || e.dato2 >= 0x80) return sbaglia("data byte with the top bit set");
            }
            eventi.push_back(std::move(e));
        }
        if (!chiusa) return sbaglia("track without end-of-track");
        m.tracce.push_back(std::move(eventi));
        i = fine;
    }
    if (m.tracce.size() != n_tracce) return sbaglia("track count does not match the header");
    return m;
}

}  // namespace velastro::prova
