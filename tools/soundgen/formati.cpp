/*
 * Turns the generated audio and music into file bytes. Small helpers append integers least
 * significant byte first (for the wave) or most significant first (for MIDI), tag text and MIDI
 * variable-length numbers to a growing byte vector. codifica_wav writes a 44-byte header and then
 * one 16-bit value per sample. codifica_smf writes the header chunk, then for each track sorts a
 * copy of its events, writes the tick gap before each one and closes the track at brano.fine.
 * Neither function keeps state between calls.
 */
#include "formati.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velastro::soundgen {
namespace {

// Appends the lowest `byte` bytes of valore, lowest first: 0x1234 with 2 gives 34 12.
void metti_le(std::vector<std::uint8_t>& out, std::uint32_t valore, int byte) {
    for (int i = 0; i < byte; ++i) out.push_back(static_cast<std::uint8_t>(valore >> (8 * i)));
}

void metti_be(std::vector<std::uint8_t>& out, std::uint32_t valore, int byte) {
    for (int i = byte - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(valore >> (8 * i)));
}

// Stops before the terminating zero, so "RIFF" adds exactly four bytes.
void metti_testo(std::vector<std::uint8_t>& out, const char* testo) {
    for (const char* c = testo; *c != '\0'; ++c) out.push_back(static_cast<std::uint8_t>(*c));
}

// Variable-length quantity: 7 bits per byte, most significant first.
void metti_vlq(std::vector<std::uint8_t>& out, std::uint32_t valore) {
    // Five 7-bit groups hold any 32-bit value. For 200 the groups are 0x48 and 0x01, written as
    // 0x81 0x48. The do-while makes zero a single 0x00 byte.
    std::uint8_t gruppi[5];
    int n = 0;
    do {
        gruppi[n++] = static_cast<std::uint8_t>(valore & 0x7F);
        valore >>= 7;
    } while (valore != 0);
    while (n > 1) out.push_back(static_cast<std::uint8_t>(gruppi[--n] | 0x80));
    out.push_back(gruppi[0]);
}

bool e_note_off(const EventoMidi& e) {
    if (e.dati.empty()) return false;
    const std::uint8_t tipo = e.dati[0] & 0xF0;
    // A note-on with velocity 0 is treated as a note-off too.
    return tipo == 0x80 || (tipo == 0x90 && e.dati.size() >= 3 && e.dati[2] == 0);
}

}  // namespace

std::vector<std::uint8_t> codifica_wav(const std::vector<double>& campioni, int frequenza) {
    const auto dati = static_cast<std::uint32_t>(campioni.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dati);
    metti_testo(out, "RIFF");
    // The RIFF size counts everything after this field: 36 more header bytes plus the samples.
    metti_le(out, 36 + dati, 4);
    metti_testo(out, "WAVE");
    metti_testo(out, "fmt ");
    metti_le(out, 16, 4);
    metti_le(out, 1, 2);  // PCM
    metti_le(out, 1, 2);  // mono
    metti_le(out, static_cast<std::uint32_t>(frequenza), 4);
    metti_le(out, static_cast<std::uint32_t>(frequenza) * 2, 4);  // bytes per second
    metti_le(out, 2, 2);                                           // bytes per frame
    metti_le(out, 16, 2);
    metti_testo(out, "data");
    metti_le(out, dati, 4);
    for (double x : campioni) {
        // Clamping first keeps v in [-32767, 32767], so the int16 cast keeps its value; 0.5 rounds
        // 16383.5 up to 16384.
        const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767.0);
        metti_le(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)), 2);
    }
    return out;
}

std::vector<std::uint8_t> codifica_smf(const BranoMidi& brano) {
    std::vector<std::uint8_t> out;
    metti_testo(out, "MThd");
    metti_be(out, 6, 4);
    metti_be(out, 1, 2);
    metti_be(out, static_cast<std::uint32_t>(brano.tracce.size()), 2);
    metti_be(out, brano.divisione, 2);

    for (const auto& traccia : brano.tracce) {
        // Sorts a copy, so the caller's track is left as it was.
        std::vector<EventoMidi> eventi = traccia.eventi;
        std::stable_sort(eventi.begin(), eventi.end(), [](const EventoMidi& a, const EventoMidi& b) {
            if (a.tick != b.tick) return a.tick < b.tick;
            return e_note_off(a) && !e_note_off(b);
        });
        std::vector<std::uint8_t> corpo;
        // Track name at tick 0.
        corpo.push_back(0);
        corpo.push_back(0xFF);
        corpo.push_back(0x03);
        metti_vlq(corpo, static_cast<std::uint32_t>(traccia.nome.size()));
        corpo.insert(corpo.end(), traccia.nome.begin(), traccia.nome.end());

        std::uint32_t ora = 0;
        for (const auto& e : eventi) {
            // Events are sorted, so each gap is non-negative, and this check keeps the closing gap
            // at 315 from wrapping below zero.
            if (e.tick > brano.fine) throw std::invalid_argument("MIDI event after the end of the tune");
            if (e.dati.empty()) throw std::invalid_argument("empty MIDI event");
            metti_vlq(corpo, e.tick - ora);
            ora = e.tick;
            corpo.insert(corpo.end(), e.dati.begin(), e.dati.end());
        }
        metti_vlq(corpo, brano.fine - ora);
        corpo.push_back(0xFF);
        corpo.push_back(0x2F);
        corpo.push_back(0x00);

        metti_testo(out, "MTrk");
        // The body is built first because the chunk length comes before it.
        metti_be(out, static_cast<std::uint32_t>(corpo.size()), 4);
        out.insert(out.end(), corpo.begin(), corpo.end());
    }
    return out;
}

}  // namespace velastro::soundgen
