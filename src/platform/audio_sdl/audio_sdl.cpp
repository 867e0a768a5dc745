/*
 * Plays sound effects and a MIDI tune through SDL_mixer behind the Audio interface, with all
 * backend state kept in the private Stato. The first apri_effetti or apri_musica opens the device.
 * Effects are slices of one loaded WAV, each slice a chunk that points into it, played on a
 * reserved channel. The tune is parsed with the SMF helpers, so playback can start at any
 * millisecond by loading a copy cut at that point. The mixer's single music-finished hook reaches
 * the backend through a global pointer that suona_musica publishes; it sets atomic flags that
 * prendi_fine_musica consumes, and the position is estimated from the SDL tick clock.
 */
#include "platform/audio_sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/audio_sdl/smf.h"

namespace velastro {
namespace {

// Effects always play on this channel index; apri_dispositivo reserves channels 0 to
// kCanaleEffetti, so mixer calls that pick a free channel never take it.
constexpr int kCanaleEffetti = 0;            // reserved, so nothing else plays on it
// Cap on cached segment chunks; when it is reached, suona_segmento frees the whole cache rather
// than evicting one entry.
constexpr std::size_t kSegmentiInMemoria = 32;
// Largest MIDI file apri_musica will read: 8 << 20 bytes, i.e. 8 MiB, checked before the buffer is
// allocated.
constexpr std::uintmax_t kMassimoMidi = 8u << 20;

// What can go wrong; each kind is reported once per backend.
enum Guasto : unsigned {
    // Bits of the `segnalati` mask tested by Stato::avvisa; each is a distinct power of two, so
    // the reported kinds combine in one word.
    kDispositivo = 1u << 0,
    kFileEffetti = 1u << 1,
    kFileMusica = 1u << 2,
    kSoundfont = 1u << 3,
};

void musica_finita();

}  // namespace

struct AudioSdl::Stato {
    std::vector<std::filesystem::path> soundfont;
    // Mask of Guasto bits already printed; avvisa prints a kind only while its bit is clear.
    unsigned segnalati = 0;
    bool dispositivo_aperto = false;
    // Remembers a failed open, so later calls return false at once instead of retrying SDL and
    // warning again.
    bool dispositivo_fallito = false;
    int frequenza = 0;
    // Bytes in one sample frame across all channels, taken from the format actually obtained;
    // 16-bit stereo gives 2 * 2 = 4.
    int byte_per_frame = 0;

    Mix_Chunk* effetti = nullptr;
    int durata_effetti_ms = 0;
    std::map<std::pair<int, int>, Mix_Chunk*> segmenti;  // slices of `effetti`, by range

    bool musica_aperta = false;
    // Kept so that a start at 0 loads the file unchanged instead of a rewritten copy.
    std::vector<std::uint8_t> byte_brano;  // the file as read
    BranoSmf brano;
    int lunghezza_ms = 0;
    Mix_Music* musica = nullptr;           // the tune, or a copy cut to start later
    std::vector<std::uint8_t> byte_musica; // bytes `musica` was loaded from
    int musica_da_ms = 0;                  // where `musica` starts
    // Set only after Mix_PlayMusic succeeds; until then posizione_musica reports `inizio_ms`
    // instead of reading the clock.
    bool avviata = false;
    int inizio_ms = 0;                     // position when it was started ...
    Uint64 inizio_ticks = 0;               // ... and the clock then

    // Shared with the audio thread, which reads `sveglia_audio` in the music-finished
    // hook; the game's thread changes it only while the hook cannot reach this state.
    std::atomic<bool> terminata{false};
    // Set at the end of the tune and cleared by prendi_fine_musica's exchange, so each end is
    // reported once.
    std::atomic<bool> fine_da_prendere{false};
    std::atomic<bool> fermando{false};  // halting on purpose: the hook fires then too
    std::function<void()> sveglia_audio;

    // Prints the message only the first time a kind of failure occurs in this backend; later
    // failures of the same kind stay silent.
    void avvisa(unsigned guasto, const std::string& messaggio) {
        if ((segnalati & guasto) != 0) return;
        segnalati |= guasto;
        std::fprintf(stderr, "velastro: %s\n", messaggio.c_str());
    }

    // Opens the device lazily and at most once: later calls return the cached outcome.
    bool apri_dispositivo() {
        if (dispositivo_aperto) return true;
        if (dispositivo_fallito) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            dispositivo_fallito = true;
            avvisa(kDispositivo, std::string("no audio device (") + SDL_GetError() + "), playing without sound");
            return false;
        }
        // If another part of the program has the mixer open already, share it with
        // the same settings instead of reopening it.
        int frequenza_voluta = 44100, canali = 2;
        Uint16 formato = MIX_DEFAULT_FORMAT;
        Mix_QuerySpec(&frequenza_voluta, &formato, &canali);
        if (Mix_OpenAudio(frequenza_voluta, formato, canali, 1024) != 0) {
            dispositivo_fallito = true;
            avvisa(kDispositivo, std::string("cannot open the audio device (") + Mix_GetError() +
                                     "), playing without sound");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Reads back the spec actually obtained, which may differ from the request, so the frame
        // size and rate used for the effects match the real output.
        Mix_QuerySpec(&frequenza, &formato, &canali);
        byte_per_frame = static_cast<int>(SDL_AUDIO_BITSIZE(formato) / 8) * canali;
        // Mix_AllocateChannels(-1) only queries the count; channels are added only when the
        // reserved index does not exist yet.
        if (Mix_AllocateChannels(-1) <= kCanaleEffetti) Mix_AllocateChannels(kCanaleEffetti + 1);
        Mix_ReserveChannels(kCanaleEffetti + 1);
        dispositivo_aperto = true;
        return true;
    }

    void chiudi_dispositivo() {
        if (!dispositivo_aperto) return;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        dispositivo_aperto = false;
    }

    // Segment chunks share the sample buffer of `effetti`, so they must be freed before it;
    // chiudi_effetti calls this first.
    void libera_segmenti() {
        for (auto& [range, chunk] : segmenti) Mix_FreeChunk(chunk);  // halts it if playing
        segmenti.clear();
    }

    // Returns true as well when SDL_SOUNDFONTS is set, leaving the choice to the mixer. Otherwise
    // it hands over the first candidate that is a regular file; with no candidates the warning
    // names no path.
    bool imposta_soundfont() {
        const char* scelto = SDL_getenv("SDL_SOUNDFONTS");
        if (scelto != nullptr && *scelto != '\0') return true;
        for (const auto& p : soundfont) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) {
                Mix_SetSoundFonts(p.string().c_str());
                return true;
            }
        }
        avvisa(kSoundfont, "no General MIDI sound font found" +
                               (soundfont.empty() ? std::string() : " (looked for " + soundfont.front().string() + ")") +
                               ", playing without music");
        return false;
    }

    // Loads the tune starting at `da_ms` into `musica`.
    bool carica_musica(int da_ms) {
        // Reuses the loaded music when it already starts at the requested point.
        if (musica != nullptr && musica_da_ms == da_ms) return true;
        if (musica != nullptr) Mix_FreeMusic(musica);
        musica = nullptr;
        // At 0 the file's own bytes are loaded. Any other start rewrites a cut copy: da_ms 30000
        // gives a tune whose tick 0 is the old 30 s mark, with the set-up events from before it
        // replayed at tick 0.
        byte_musica = da_ms == 0 ? byte_brano : scrivi_smf(taglia_smf(brano, da_ms));
        // SDL_RWFromConstMem reads the vector in place, which is why the bytes live in a member
        // until the music is freed; with freesrc 1 the mixer closes the RWops itself.
        SDL_RWops* rw = SDL_RWFromConstMem(byte_musica.data(), static_cast<int>(byte_musica.size()));
        musica = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        musica_da_ms = da_ms;
        return musica != nullptr;
    }

    void ferma_musica() {
        if (dispositivo_aperto) {
            // Mix_HaltMusic also fires the finished hook; the flag lets the hook ignore this
            // deliberate stop, so it is not reported as the end of the tune.
            fermando = true;
            Mix_HaltMusic();
            fermando = false;
        }
        avviata = false;
    }
};

namespace {

// The mixer has one music-finished hook for the whole program; it reaches the backend
// whose tune is playing.
std::atomic<AudioSdl::Stato*> g_brano_attivo{nullptr};

// Runs on the audio thread when the music ends or is halted. Nothing happens when no backend is
// published or the stop was deliberate. The flags are set before the wake-up call, so whoever is
// woken already sees them.
void musica_finita() {
    AudioSdl::Stato* s = g_brano_attivo.load();
    if (s == nullptr || s->fermando) return;
    s->terminata = true;
    s->fine_da_prendere = true;
    if (s->sveglia_audio) {
        try {
            s->sveglia_audio();
        } catch (...) {
            // An exception cannot cross the mixer's C callback; the flag is set anyway.
        }
    }
}

// After this returns the hook is not running for `s` and cannot reach it until it is
// published again. SDL_mixer 2.6 keeps its audio lock to itself, but it calls the
// hook only while holding that lock and takes the lock to install a hook, so
// installing it is the barrier.
void stacca_dal_hook(AudioSdl::Stato& s) {
    AudioSdl::Stato* atteso = &s;
    // Clears the global only if it still points at `s`, so detaching never unpublishes another
    // backend that has started its own tune since.
    g_brano_attivo.compare_exchange_strong(atteso, nullptr);
    Mix_HookMusicFinished(musica_finita);
}

}  // namespace

AudioSdl::AudioSdl(std::vector<std::filesystem::path> soundfont) : s_(std::make_unique<Stato>()) {
    s_->soundfont = std::move(soundfont);
}

// Effects and music are closed before the device, because chiudi_musica detaches from the hook
// only while the device is still open.
AudioSdl::~AudioSdl() {
    chiudi_effetti();
    chiudi_musica();
    s_->chiudi_dispositivo();
}

// The preferred path is returned first even if it does not exist, since imposta_soundfont skips
// missing files. A missing or unreadable folder leaves it as the only entry, and the other files
// are sorted so the order is fixed.
std::vector<std::filesystem::path> AudioSdl::soundfont_predefiniti() {
    const std::filesystem::path cartella = "/usr/share/sounds/sf2";
    const std::filesystem::path preferito = cartella / "TimGM6mb.sf2";
    std::vector<std::filesystem::path> altri;
    std::error_code ec;
    // The error_code forms end the loop on the first failure instead of throwing.
    for (std::filesystem::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() == ".sf2" && p != preferito) altri.push_back(p);
    }
    std::sort(altri.begin(), altri.end());
    altri.insert(altri.begin(), preferito);
    return altri;
}

bool AudioSdl::apri_effetti(const std::filesystem::path& wav) {
    chiudi_effetti();
    Stato& s = *s_;
    if (!s.apri_dispositivo()) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(wav.string().c_str());
    if (chunk == nullptr) {
        s.avvisa(kFileEffetti, "cannot load the sound effects " + wav.string() + " (" + Mix_GetError() + ")");
        return false;
    }
    // Rejects a file shorter than one frame; this also keeps the divisions below away from a zero
    // rate or frame size.
    if (s.byte_per_frame <= 0 || s.frequenza <= 0 || chunk->alen < static_cast<Uint32>(s.byte_per_frame)) {
        Mix_FreeChunk(chunk);
        s.avvisa(kFileEffetti, "the sound effects file " + wav.string() + " is empty");
        return false;
    }
    s.effetti = chunk;
    // At 44100 Hz and 4 bytes per frame, alen 441000 gives 110250 frames, i.e. 2500 ms; the cap
    // keeps the value within int.
    const std::uint64_t frame = chunk->alen / static_cast<Uint32>(s.byte_per_frame);
    s.durata_effetti_ms = static_cast<int>(std::min<std::uint64_t>(frame * 1000 / static_cast<std::uint64_t>(s.frequenza),
                                                                    std::uint64_t{1} << 30));
    return true;
}

void AudioSdl::chiudi_effetti() {
    Stato& s = *s_;
    if (s.effetti == nullptr) return;
    // Halts before freeing, because the channel may be playing a segment that points into this
    // buffer.
    Mix_HaltChannel(kCanaleEffetti);
    s.libera_segmenti();
    Mix_FreeChunk(s.effetti);
    s.effetti = nullptr;
    s.durata_effetti_ms = 0;
}

bool AudioSdl::effetti_aperti() const { return s_->effetti != nullptr; }

void AudioSdl::suona_segmento(int da_ms, int a_ms) {
    Stato& s = *s_;
    if (s.effetti == nullptr) return;
    // Both ends are clamped to the file; an empty or reversed range plays nothing.
    da_ms = std::clamp(da_ms, 0, s.durata_effetti_ms);
    a_ms = std::clamp(a_ms, 0, s.durata_effetti_ms);
    if (a_ms <= da_ms) return;

    auto it = s.segmenti.find({da_ms, a_ms});
    if (it == s.segmenti.end()) {
        // The cache is full, so every cached segment is dropped before a new one is added.
        if (s.segmenti.size() >= kSegmentiInMemoria) {
            Mix_HaltChannel(kCanaleEffetti);
            s.libera_segmenti();
        }
        // A chunk that points into the loaded file: no copy, and it never outlives it.
        const auto frame_ms = [&](int ms) {
            // Divides by 1000 before multiplying by the frame size, so the offset is always a
            // whole number of frames: 1500 ms at 44100 Hz is 66150 frames, byte 264600 with 4-byte
            // frames.
            return static_cast<std::uint64_t>(ms) * static_cast<std::uint64_t>(s.frequenza) / 1000 *
                   static_cast<std::uint64_t>(s.byte_per_frame);
        };
        const std::uint64_t inizio = frame_ms(da_ms);
        // The end is clamped to the data; if rounding leaves the start at or past it, nothing is
        // played.
        const std::uint64_t fine = std::min<std::uint64_t>(frame_ms(a_ms), s.effetti->alen);
        if (fine <= inizio) return;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(s.effetti->abuf + inizio, static_cast<Uint32>(fine - inizio));
        if (chunk == nullptr) return;
        it = s.segmenti.emplace(std::make_pair(da_ms, a_ms), chunk).first;
    }
    // Restarting the channel cuts off whatever segment is still sounding, so segments never
    // overlap.
    Mix_HaltChannel(kCanaleEffetti);
    Mix_PlayChannel(kCanaleEffetti, it->second, 0);
}

bool AudioSdl::apri_musica(const std::filesystem::path& mid) {
    chiudi_musica();
    Stato& s = *s_;
    if (!s.apri_dispositivo()) return false;

    std::error_code ec;
    // The size is checked before anything is read, so an oversized file is never loaded into
    // memory.
    const std::uintmax_t dimensione = std::filesystem::file_size(mid, ec);
    if (ec || dimensione > kMassimoMidi) {
        s.avvisa(kFileMusica, "cannot read the tune " + mid.string() +
                                  (ec ? " (" + ec.message() + ")" : std::string(" (too large)")));
        return false;
    }
    std::vector<std::uint8_t> byte(static_cast<std::size_t>(dimensione));
    std::ifstream in(mid, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(byte.data()), static_cast<std::streamsize>(byte.size()))) {
        s.avvisa(kFileMusica, "cannot read the tune " + mid.string());
        return false;
    }
    std::string errore;
    auto brano = leggi_smf(byte, &errore);
    if (!brano) {
        s.avvisa(kFileMusica, "the tune " + mid.string() + " is not a usable MIDI file (" + errore + ")");
        return false;
    }
    // The sound font is checked only after parsing, so an unusable file is reported even when no
    // font exists.
    if (!s.imposta_soundfont()) return false;

    s.brano = std::move(*brano);
    s.byte_brano = std::move(byte);
    // Rounded to the nearest millisecond and capped at 2^30 so it fits in an int.
    s.lunghezza_ms = static_cast<int>(std::min(durata_smf_ms(s.brano), double{1 << 30}) + 0.5);
    // On failure the parsed tune is discarded, so the fields agree with musica_aperta being false.
    if (!s.carica_musica(0)) {
        s.avvisa(kFileMusica, "cannot play the tune " + mid.string() + " (" + Mix_GetError() + ")");
        s.byte_brano.clear();
        s.brano = {};
        s.lunghezza_ms = 0;
        return false;
    }
    s.musica_aperta = true;
    return true;
}

void AudioSdl::chiudi_musica() {
    Stato& s = *s_;
    s.ferma_musica();
    // Detaches only when this backend is the published one; the mixer call inside needs an open
    // device.
    if (s.dispositivo_aperto && g_brano_attivo.load() == &s) {
        stacca_dal_hook(s);
        // Cleared only after detaching, so the audio thread cannot be running it while it is
        // destroyed.
        s.sveglia_audio = nullptr;
    }
    if (s.musica != nullptr) Mix_FreeMusic(s.musica);
    s.musica = nullptr;
    s.byte_musica.clear();
    s.byte_brano.clear();
    s.brano = {};
    s.musica_aperta = false;
    s.lunghezza_ms = 0;
    s.inizio_ms = 0;
    s.terminata = false;
    s.fine_da_prendere = false;
}

void AudioSdl::suona_musica(int da_ms) {
    Stato& s = *s_;
    if (!s.musica_aperta) return;
    s.ferma_musica();
    // Cleared before publishing, so an end left over from an earlier play is not reported for this
    // one.
    s.terminata = false;
    s.fine_da_prendere = false;
    da_ms = std::clamp(da_ms, 0, s.lunghezza_ms);
    s.inizio_ms = da_ms;

    // The order matters: detaching first keeps the hook from reading `sveglia_audio` while it is
    // replaced, and publishing last makes the hook reach this backend.
    stacca_dal_hook(s);
    s.sveglia_audio = sveglia;
    g_brano_attivo = &s;

    if (da_ms >= s.lunghezza_ms) {
        // Nothing left to play: the tune is at its end already.
        s.terminata = true;
        s.fine_da_prendere = true;
        // Reports the end just as the hook would, without loading or playing anything.
        if (sveglia) sveglia();
        return;
    }
    // A loop count of 1 plays the tune once. On failure `avviata` stays false, so the position
    // stays at `inizio_ms`.
    if (!s.carica_musica(da_ms) || Mix_PlayMusic(s.musica, 1) != 0) {
        s.avvisa(kFileMusica, std::string("cannot play the tune (") + Mix_GetError() + ")");
        return;
    }
    s.inizio_ticks = SDL_GetTicks64();
    s.avviata = true;
}

int AudioSdl::posizione_musica() const {
    const Stato& s = *s_;
    if (!s.musica_aperta) return 0;
    if (s.terminata) return s.lunghezza_ms;
    if (!s.avviata) return s.inizio_ms;
    // Estimated from wall-clock time: a start at 30000 ms with 2500 ms elapsed gives 32500, capped
    // at the tune's length.
    const Uint64 trascorsi = SDL_GetTicks64() - s.inizio_ticks;
    return static_cast<int>(std::min<Uint64>(static_cast<Uint64>(s.inizio_ms) + trascorsi,
                                             static_cast<Uint64>(s.lunghezza_ms)));
}

int AudioSdl::lunghezza_musica() const { return s_->musica_aperta ? s_->lunghezza_ms : 0; }

// exchange reads and clears the flag in one step, so an end set by the hook is returned exactly
// once.
bool AudioSdl::prendi_fine_musica() { return s_->fine_da_prendere.exchange(false); }

}  // namespace velastro
