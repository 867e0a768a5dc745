#pragma once
// The two sound channels as the game sees them: one device plays segments of the
// effects wave file, the other plays the tune. A backend (SDL2_mixer in the window,
// none headless) implements this; every call must fail soft: a missing device or file
// only means silence.
#include <filesystem>
#include <functional>

namespace velastro {

class Audio {
public:
    virtual ~Audio() = default;

    // Effects channel ("MMCw").
    virtual bool apri_effetti(const std::filesystem::path& wav) = 0;  // closes first; false if it failed
    virtual void chiudi_effetti() = 0;
    virtual bool effetti_aperti() const = 0;
    // Plays [da_ms, a_ms) of the open file; a new play ends the one in progress. Never blocks.
    virtual void suona_segmento(int da_ms, int a_ms) = 0;

    // Music channel ("MMC1").
    virtual bool apri_musica(const std::filesystem::path& mid) = 0;   // closes first; false if it failed
    virtual void chiudi_musica() = 0;
    virtual void suona_musica(int da_ms) = 0;     // starts playing from da_ms
    virtual int posizione_musica() const = 0;     // ms
    virtual int lunghezza_musica() const = 0;     // ms
    // True once after the tune has played to its end (set on the audio thread, read and
    // cleared on the game's thread).
    virtual bool prendi_fine_musica() = 0;
    // False for a backend that never reports the end of a tune: nothing then happens between
    // two ticks of the game's timers, and a driver may let a run of them pass in one step.
    virtual bool segnala_fine_musica() const { return true; }
    // Called from the audio thread after the end of the tune has been noted, so that a
    // driver blocked on its event queue wakes up. Must be thread-safe; may be empty.
    std::function<void()> sveglia;
};

// A backend that plays nothing: headless runs, and the window when no device opens.
class AudioMuto final : public Audio {
public:
    bool apri_effetti(const std::filesystem::path&) override { aperti_ = true; return true; }
    void chiudi_effetti() override { aperti_ = false; }
    bool effetti_aperti() const override { return aperti_; }
    void suona_segmento(int, int) override {}
    bool apri_musica(const std::filesystem::path&) override { return true; }
    void chiudi_musica() override {}
    void suona_musica(int) override {}
    int posizione_musica() const override { return 0; }
    int lunghezza_musica() const override { return 0; }
    bool prendi_fine_musica() override { return false; }
    bool segnala_fine_musica() const override { return false; }

private:
    bool aperti_ = false;
};

}  // namespace velastro
