#pragma once
// Byte encodings of the two generated files: a PCM wave and a Standard MIDI File.
#include <cstdint>
#include <string>
#include <vector>

namespace velastro::soundgen {

// 16-bit PCM, mono. Samples are clamped to [-1, 1] and rounded.
std::vector<std::uint8_t> codifica_wav(const std::vector<double>& campioni, int frequenza);

struct EventoMidi {
    std::uint32_t tick = 0;
    std::vector<std::uint8_t> dati;  // status byte and data, or FF type length data for meta events
};

struct TracciaMidi {
    std::string nome;
    std::vector<EventoMidi> eventi;  // any order; sorted when encoded
};

struct BranoMidi {
    std::uint16_t divisione = 480;  // ticks per quarter note
    std::uint32_t fine = 0;         // tick of every track's end-of-track event
    std::vector<TracciaMidi> tracce;
};

// Format 1, one MTrk per track, the track name first. At equal ticks note-offs come
// before everything else, so a repeated note is never cut by its own release.
// Throws std::invalid_argument if an event lies after `fine`.
std::vector<std::uint8_t> codifica_smf(const BranoMidi& brano);

}  // namespace velastro::soundgen
