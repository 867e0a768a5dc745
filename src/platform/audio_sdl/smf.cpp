/*
 * Reads Standard MIDI Files into BranoSmf, measures their length in milliseconds, cuts them at a
 * given time and writes them back. leggi_smf checks the header and passes each MTrk chunk to
 * leggi_traccia, which decodes events through the bounds-checked Lettore. It expands running
 * status and stores meta and system-exclusive payloads in the track's `carico` buffer by offset
 * and length. MappaTempo gathers the tune's tempo events into sections, so durata_smf_ms and
 * taglia_smf can turn ticks into milliseconds and back. taglia_smf moves the set-up before the cut
 * to tick 0, re-strikes held notes and shifts later events back; scrivi_smf serialises the result
 * with full status bytes and fresh end-of-track events.
 */
#include "smf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace velastro {
namespace {

// Bounds-checked reading; after the first failure every read returns 0 and ok() is false.
class Lettore {
public:
    explicit Lettore(std::span<const std::uint8_t> byte) : byte_(byte) {}
    bool ok() const { return ok_; }
    // finito and resto stay consistent because `pos_` never moves past the end of the span.
    bool finito() const { return pos_ >= byte_.size(); }
    std::size_t resto() const { return byte_.size() - pos_; }
    std::size_t posizione() const { return pos_; }

    std::uint8_t guarda() {
        if (!richiedi(1)) return 0;
        return byte_[pos_];
    }
    std::uint8_t byte() {
        if (!richiedi(1)) return 0;
        return byte_[pos_++];
    }
    // Big-endian read of n bytes: 00 00 01 E0 gives 480.
    std::uint32_t be(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    // Variable-length quantity, at most four bytes as the format allows.
    std::uint32_t vlq() {
        std::uint32_t v = 0;
        // Seven bits per byte, high bit meaning "more follows": 81 48 gives (1 << 7) | 0x48 = 200.
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            v = (v << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return v;
        }
        // A fourth byte that still has its continuation bit set makes the quantity invalid and
        // fails the reader.
        ok_ = false;
        return 0;
    }
    std::span<const std::uint8_t> prendi(std::size_t n) {
        if (!richiedi(n)) return {};
        auto s = byte_.subspan(pos_, n);
        pos_ += n;
        return s;
    }
    bool testo(const char* atteso) {
        const auto s = prendi(4);
        // On a short input prendi returns an empty span and clears ok_, so the memcmp is skipped.
        return ok_ && std::memcmp(s.data(), atteso, 4) == 0;
    }

private:
    bool richiedi(std::size_t n) {
        // The subtraction cannot wrap, since pos_ never exceeds the size.
        if (!ok_ || byte_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::span<const std::uint8_t> byte_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Stores the reason only when the caller asked for one, and returns false so callers can write
// `return fallisci(...)`.
bool fallisci(std::string* errore, const char* perche) {
    if (errore != nullptr) *errore = perche;
    return false;
}

std::optional<BranoSmf> rifiuta(std::string* errore, const char* perche) {
    fallisci(errore, perche);
    return std::nullopt;
}

int byte_dati(std::uint8_t stato) {
    const std::uint8_t tipo = stato & 0xF0;
    // Program change and channel pressure carry one data byte; the other channel messages carry
    // two.
    return (tipo == 0xC0 || tipo == 0xD0) ? 1 : 2;
}

bool leggi_traccia(std::span<const std::uint8_t> byte, TracciaSmf& traccia, std::string* errore) {
    Lettore l(byte);
    std::uint64_t tick = 0;
    std::uint8_t corrente = 0;  // running status
    while (!l.finito()) {
        // Deltas are summed in 64 bits, so a total that overflows 32 bits is caught instead of
        // wrapping.
        tick += l.vlq();
        if (tick > std::numeric_limits<std::uint32_t>::max()) return fallisci(errore, "track too long");
        EventoSmf e;
        e.tick = static_cast<std::uint32_t>(tick);
        const std::uint8_t primo = l.guarda();
        // A read failure here or below breaks out to the final "truncated event" error.
        if (!l.ok()) break;
        if (primo == 0xFF || primo == 0xF0 || primo == 0xF7) {
            l.byte();
            corrente = 0;  // meta and system exclusive events cancel running status
            e.stato = primo;
            if (primo == 0xFF) {
                e.tipo = l.byte();
                if (e.tipo >= 0x80) return fallisci(errore, "bad meta event type");
            }
            const std::uint32_t lunghezza = l.vlq();
            const auto carico = l.prendi(lunghezza);
            if (!l.ok()) break;
            // End of track: its tick becomes the track's end and is not stored as an event.
            if (primo == 0xFF && e.tipo == 0x2F) {
                traccia.fine = e.tick;
                return true;  // whatever follows the end of the track is not part of it
            }
            // MappaTempo reads exactly three payload bytes, so tempo events of any other length
            // are rejected here.
            if (primo == 0xFF && e.tipo == 0x51 && lunghezza != 3) return fallisci(errore, "bad tempo event");
            // The payload is appended to the track's shared buffer; the event keeps only its
            // offset and length.
            e.inizio = static_cast<std::uint32_t>(traccia.carico.size());
            e.lunghezza = lunghezza;
            traccia.carico.insert(traccia.carico.end(), carico.begin(), carico.end());
        } else {
            if (primo >= 0x80) {
                if (primo >= 0xF0) return fallisci(errore, "system message inside a track");
                // A new status byte is consumed and remembered as the running status.
                corrente = l.byte();
            } else if (corrente == 0) {
                return fallisci(errore, "data byte without a status");
            }
            // Under running status `primo` is a data byte; it was only peeked, so it is read below
            // as dato1.
            e.stato = corrente;
            e.dato1 = l.byte();
            if (byte_dati(corrente) == 2) e.dato2 = l.byte();
            if (!l.ok()) break;
            if (e.dato1 >= 0x80 || e.dato2 >= 0x80) return fallisci(errore, "bad data byte");
        }
        traccia.eventi.push_back(e);
    }
    // Falls through only when the bytes ran out before an end-of-track event, or a read failed.
    return fallisci(errore, l.ok() ? "missing end of track" : "truncated event");
}

// Tempo changes of the whole tune, to turn ticks into milliseconds and back.
class MappaTempo {
public:
    explicit MappaTempo(const BranoSmf& brano) {
        // SMPTE timing: the high byte is minus the frame rate. 0xE728 gives 25 fps and 40 ticks
        // per frame, 1000 ticks per second, so 1 tick per ms.
        if ((brano.divisione & 0x8000) != 0) {
            const int fps = -static_cast<std::int8_t>(brano.divisione >> 8);
            const int per_frame = brano.divisione & 0xFF;
            smpte_tick_per_ms_ = std::max(1, fps * per_frame) / 1000.0;
            return;
        }
        divisione_ = std::max<std::uint16_t>(1, brano.divisione);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cambi;  // tick, microseconds per quarter
        for (const auto& t : brano.tracce)
            for (const auto& e : t.eventi)
                if (e.stato == 0xFF && e.tipo == 0x51) {
                    const auto* p = t.carico.data() + e.inizio;
                    cambi.emplace_back(e.tick, (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
                }
        // A stable sort keeps file order among changes at the same tick, and the loop below lets
        // the later one replace the earlier.
        std::stable_sort(cambi.begin(), cambi.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // A section at tick 0 always exists, so the lookups below always find a section at or
        // before any tick.
        tratti_.push_back({0, 0.0, 500000});  // 120 per minute until the first change
        for (const auto& [tick, us] : cambi) {
            // The time is computed before the new section is added, so it uses the tempo in force
            // up to that tick.
            const double ms = this->ms(tick);
            if (tratti_.back().tick == tick) tratti_.pop_back();
            tratti_.push_back({tick, ms, std::max<std::uint32_t>(us, 1)});
        }
    }

    double ms(std::uint32_t tick) const {
        if (smpte_tick_per_ms_ > 0.0) return tick / smpte_tick_per_ms_;
        // upper_bound finds the first section after the tick; the one before it is the section
        // holding the tick.
        const Tratto& t = *std::prev(std::upper_bound(tratti_.begin(), tratti_.end(), tick,
                                                      [](std::uint32_t k, const Tratto& x) { return k < x.tick; }));
        // With division 480 and 500000 µs per quarter, tick 960 gives 960 * 500000 / 480 / 1000 =
        // 1000 ms.
        return t.ms + static_cast<double>(tick - t.tick) * t.us / divisione_ / 1000.0;
    }

    double tick(double ms) const {
        if (smpte_tick_per_ms_ > 0.0) return ms * smpte_tick_per_ms_;
        const Tratto& t = *std::prev(std::upper_bound(tratti_.begin(), tratti_.end(), ms,
                                                      [](double k, const Tratto& x) { return k < x.ms; }));
        // Inverse of ms: 1000 ms in the same section gives 1000 * 1000 * 480 / 500000 = 960 ticks.
        return t.tick + (ms - t.ms) * 1000.0 * divisione_ / t.us;
    }

private:
    struct Tratto {
        std::uint32_t tick;
        double ms;
        std::uint32_t us;
    };
    std::vector<Tratto> tratti_;
    double divisione_ = 480;
    double smpte_tick_per_ms_ = 0.0;
};

void metti_be(std::vector<std::uint8_t>& out, std::uint32_t v, int n) {
    // Writes the low n bytes of v, most significant first.
    for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void metti_vlq(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t gruppi[5];
    int n = 0;
    // Splits v into 7-bit groups, least significant first, then writes them in reverse with the
    // high bit on all but the last: 200 gives 81 48.
    do {
        gruppi[n++] = static_cast<std::uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (n > 1) out.push_back(static_cast<std::uint8_t>(gruppi[--n] | 0x80));
    out.push_back(gruppi[0]);
}

bool e_nota_spenta(const EventoSmf& e) {
    const std::uint8_t tipo = e.stato & 0xF0;
    // A note-on with velocity 0 counts as a note-off, as the MIDI standard defines.
    return tipo == 0x80 || (tipo == 0x90 && e.dato2 == 0);
}

bool e_messaggio_canale(const EventoSmf& e) { return e.stato >= 0x80 && e.stato < 0xF0; }

}  // namespace

std::optional<BranoSmf> leggi_smf(std::span<const std::uint8_t> byte, std::string* errore) {
    Lettore l(byte);
    if (!l.testo("MThd")) return rifiuta(errore, "not a MIDI file");
    const std::uint32_t lunghezza = l.be(4);
    // The declared length is checked against the remaining bytes before the six fixed header
    // fields are read; any extra header bytes are skipped below.
    if (lunghezza < 6 || lunghezza > l.resto()) return rifiuta(errore, "bad header");
    BranoSmf brano;
    brano.formato = static_cast<std::uint16_t>(l.be(2));
    const std::uint32_t tracce = l.be(2);
    brano.divisione = static_cast<std::uint16_t>(l.be(2));
    l.prendi(lunghezza - 6);
    if (brano.formato > 2) return rifiuta(errore, "unknown MIDI file format");
    if (tracce == 0 || (brano.formato == 0 && tracce != 1))
        return rifiuta(errore, "bad number of tracks");
    if (brano.divisione == 0) return rifiuta(errore, "bad time division");
    if ((brano.divisione & 0x8000) != 0) {
        const int fps = -static_cast<std::int8_t>(brano.divisione >> 8);
        // Only the four SMPTE frame rates are accepted, with a nonzero tick count per frame.
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || (brano.divisione & 0xFF) == 0)
            return rifiuta(errore, "bad time division");
    }

    // Loops until the declared number of tracks is read; unknown chunks are skipped without
    // counting toward it.
    while (brano.tracce.size() < tracce) {
        // Eight bytes are needed for a chunk's type and length.
        if (l.resto() < 8) return rifiuta(errore, "missing tracks");
        const bool traccia = l.testo("MTrk");
        const std::uint32_t n = l.be(4);
        if (n > l.resto()) return rifiuta(errore, "chunk runs past the end of the file");
        const auto corpo = l.prendi(n);
        if (!traccia) continue;  // chunks of unknown kinds are skipped
        TracciaSmf t;
        if (!leggi_traccia(corpo, t, errore)) return std::nullopt;
        brano.tracce.push_back(std::move(t));
    }
    return brano;
}

double durata_smf_ms(const BranoSmf& brano) {
    std::uint32_t fine = 0;
    // The tune ends at the latest end-of-track tick of any track.
    for (const auto& t : brano.tracce) fine = std::max(fine, t.fine);
    return MappaTempo(brano).ms(fine);
}

BranoSmf taglia_smf(const BranoSmf& brano, double da_ms) {
    // A cut at or before 0 returns an unchanged copy.
    if (da_ms <= 0.0) return brano;
    std::uint32_t ultimo = 0;
    for (const auto& t : brano.tracce) ultimo = std::max(ultimo, t.fine);
    // Rounded down to a whole tick and capped at the last end-of-track, so a cut past the end
    // leaves empty tracks.
    const double tick_taglio = std::floor(MappaTempo(brano).tick(da_ms));
    const std::uint32_t taglio =
        tick_taglio >= ultimo ? ultimo : static_cast<std::uint32_t>(std::max(0.0, tick_taglio));

    BranoSmf out;
    out.formato = brano.formato;
    out.divisione = brano.divisione;
    for (const auto& t : brano.tracce) {
        TracciaSmf nuova;
        nuova.carico = t.carico;
        // Each track's end is moved back by the cut; a track that ended before it ends at 0.
        nuova.fine = t.fine >= taglio ? t.fine - taglio : 0;

        // What sets up the sound before the cut: the last event of each kind wins.
        // Registered-parameter controllers and system exclusive messages only make
        // sense as a sequence, so all of them are kept.
        std::map<std::uint32_t, std::size_t> ultimo_di;
        std::vector<bool> tieni(t.eventi.size(), false);
        std::map<std::pair<int, int>, std::uint8_t> suonano;  // (channel, key) -> velocity
        std::size_t primo_dopo = t.eventi.size();
        for (std::size_t i = 0; i < t.eventi.size(); ++i) {
            const EventoSmf& e = t.eventi[i];
            // A note-off at exactly the cut is still handled before it, so a note released there
            // is not re-struck; every other event at the cut goes to the part after it.
            if (e.tick > taglio || (e.tick == taglio && !e_nota_spenta(e))) {
                primo_dopo = i;
                break;
            }
            if (e.stato == 0xF0 || e.stato == 0xF7) {
                tieni[i] = true;
                continue;
            }
            if (e.stato == 0xFF) {
                switch (e.tipo) {
                    // Track and instrument names, channel prefix, port, tempo, time signature and
                    // key signature: only the last of each before the cut is kept.
                    case 0x03: case 0x04: case 0x20: case 0x21: case 0x51: case 0x58: case 0x59:
                        ultimo_di[0xFF0000u | e.tipo] = i;
                        break;
                    default:
                        break;  // text, lyrics, markers: they belong to their moment
                }
                continue;
            }
            const int canale = e.stato & 0x0F;
            switch (e.stato & 0xF0) {
                case 0x80:
                case 0x90:
                    // Tracks held notes: a note-on records its velocity and a note-off removes it.
                    if (e_nota_spenta(e)) suonano.erase({canale, e.dato1});
                    else suonano[{canale, e.dato1}] = e.dato2;
                    break;
                case 0xB0:
                    if (e.dato1 == 120 || e.dato1 == 123) {  // all sound / all notes off
                        std::erase_if(suonano, [canale](const auto& n) { return n.first.first == canale; });
                        break;
                    }
                    // Parameter-number and data-entry controllers act only in sequence, so each is
                    // kept in order.
                    if ((e.dato1 >= 96 && e.dato1 <= 101) || e.dato1 == 6 || e.dato1 == 38) tieni[i] = true;
                    else ultimo_di[(0xB0u << 16) | (static_cast<std::uint32_t>(canale) << 8) | e.dato1] = i;
                    break;
                case 0xC0:
                case 0xD0:
                case 0xE0:
                    ultimo_di[(static_cast<std::uint32_t>(e.stato & 0xF0) << 16) |
                              (static_cast<std::uint32_t>(canale) << 8)] = i;
                    break;
                default:
                    break;  // polyphonic pressure of a note that is gone
            }
        }
        // Marks the last event of each kind found before the cut.
        for (const auto& [chiave, i] : ultimo_di) tieni[i] = true;
        // Kept events are moved to tick 0 in their original order, so their relative order is
        // preserved.
        for (std::size_t i = 0; i < primo_dopo; ++i) {
            if (!tieni[i]) continue;
            EventoSmf e = t.eventi[i];
            e.tick = 0;
            nuova.eventi.push_back(e);
        }
        // Notes still held at the cut are struck again at tick 0 with their recorded velocity: a
        // note-on at tick 500 with no note-off before a cut at 960 sounds from the start of the
        // copy.
        for (const auto& [nota, velocita] : suonano) {
            EventoSmf e;
            e.stato = static_cast<std::uint8_t>(0x90 | nota.first);
            e.dato1 = static_cast<std::uint8_t>(nota.second);
            e.dato2 = velocita;
            nuova.eventi.push_back(e);
        }
        for (std::size_t i = primo_dopo; i < t.eventi.size(); ++i) {
            EventoSmf e = t.eventi[i];
            // Events after the cut move back by the cut, so tick 1200 becomes 240 when the cut is
            // at 960.
            e.tick -= taglio;
            nuova.eventi.push_back(e);
        }
        out.tracce.push_back(std::move(nuova));
    }
    return out;
}

std::vector<std::uint8_t> scrivi_smf(const BranoSmf& brano) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    metti_be(out, 6, 4);
    // A format-0 tune that does not have exactly one track is written as format 1, so the header
    // stays consistent.
    metti_be(out, brano.formato == 0 && brano.tracce.size() != 1 ? 1 : brano.formato, 2);
    metti_be(out, static_cast<std::uint32_t>(brano.tracce.size()), 2);
    metti_be(out, brano.divisione, 2);
    for (const auto& t : brano.tracce) {
        std::vector<std::uint8_t> corpo;
        std::uint32_t ora = 0;
        for (const auto& e : t.eventi) {
            // Ticks are clamped so they never go back, which keeps every delta non-negative.
            const std::uint32_t tick = std::max(e.tick, ora);
            metti_vlq(corpo, tick - ora);
            ora = tick;
            // Every event gets its full status byte; no running status is written.
            corpo.push_back(e.stato);
            if (e_messaggio_canale(e)) {
                corpo.push_back(e.dato1);
                if (byte_dati(e.stato) == 2) corpo.push_back(e.dato2);
                continue;
            }
            // Meta events write their type, then every non-channel event writes its length and its
            // payload from the track buffer.
            if (e.stato == 0xFF) corpo.push_back(e.tipo);
            metti_vlq(corpo, e.lunghezza);
            corpo.insert(corpo.end(), t.carico.begin() + e.inizio, t.carico.begin() + e.inizio + e.lunghezza);
        }
        // The end-of-track event goes at the track's end, or at its last event if that is later.
        metti_vlq(corpo, std::max(t.fine, ora) - ora);
        corpo.insert(corpo.end(), {0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        metti_be(out, static_cast<std::uint32_t>(corpo.size()), 4);
        out.insert(out.end(), corpo.begin(), corpo.end());
    }
    return out;
}

}  // namespace velastro
