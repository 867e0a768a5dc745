#pragma once
// Reading, measuring and cutting Standard MIDI Files. The mixer's MIDI decoder can
// neither tell the length of a tune nor start it in the middle, so the backend reads
// the file itself: its length comes from the tempo map, and playing from a given
// millisecond means playing a copy of the file that starts there.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velastro {

struct EventoSmf {
    std::uint32_t tick = 0;
    std::uint8_t stato = 0;      // channel status byte, 0xFF for meta, 0xF0 / 0xF7 for system exclusive
    std::uint8_t tipo = 0;       // meta event type
    std::uint8_t dato1 = 0;      // channel message data
    std::uint8_t dato2 = 0;
    std::uint32_t inizio = 0;    // meta / system exclusive payload: offset in TracciaSmf::carico
    std::uint32_t lunghezza = 0; //                                  and length
};

struct TracciaSmf {
    std::vector<EventoSmf> eventi;  // in file order, end-of-track left out
    std::uint32_t fine = 0;         // tick of the end-of-track event
    std::vector<std::uint8_t> carico;
};

struct BranoSmf {
    std::uint16_t formato = 1;
    std::uint16_t divisione = 480;  // ticks per quarter, or SMPTE when the top bit is set
    std::vector<TracciaSmf> tracce;
};

// Parses a whole file. Returns nothing (and a reason in `errore`) on anything
// malformed: bad chunk sizes, truncated events, data bytes with the top bit set,
// running status with no status, a missing end-of-track.
std::optional<BranoSmf> leggi_smf(std::span<const std::uint8_t> byte, std::string* errore = nullptr);

// Milliseconds from the start to the last end-of-track, through the tempo map.
double durata_smf_ms(const BranoSmf& brano);

// The tune from `da_ms` on: everything before that point is dropped except what sets
// up the sound (programs, controllers, pitch bend, tempo, time and key signature,
// system exclusive), which moves to tick 0, and the notes still sounding there, which
// start again at tick 0.
BranoSmf taglia_smf(const BranoSmf& brano, double da_ms);

std::vector<std::uint8_t> scrivi_smf(const BranoSmf& brano);

}  // namespace velastro
