#pragma once
// Sound through SDL2_mixer: the effects file is loaded once and played a slice at a
// time on a channel of its own; the tune is played by the mixer's MIDI decoder with
// a General MIDI sound font. Anything missing (device, file, sound font) leaves that
// part silent and is reported once on standard error.
#include <filesystem>
#include <memory>
#include <vector>

#include "sound/audio.h"

namespace velastro {

class AudioSdl final : public Audio {
public:
    // `soundfont`: sound fonts to try for the tune, the first that exists is used.
    // The SDL_SOUNDFONTS environment variable, when set, takes precedence.
    explicit AudioSdl(std::vector<std::filesystem::path> soundfont = soundfont_predefiniti());
    ~AudioSdl() override;
    AudioSdl(const AudioSdl&) = delete;
    AudioSdl& operator=(const AudioSdl&) = delete;

    // Debian's TimGM6mb first, then any other .sf2 under /usr/share/sounds/sf2.
    static std::vector<std::filesystem::path> soundfont_predefiniti();

    bool apri_effetti(const std::filesystem::path& wav) override;
    void chiudi_effetti() override;
    bool effetti_aperti() const override;
    void suona_segmento(int da_ms, int a_ms) override;

    bool apri_musica(const std::filesystem::path& mid) override;
    void chiudi_musica() override;
    void suona_musica(int da_ms) override;
    int posizione_musica() const override;
    int lunghezza_musica() const override;
    bool prendi_fine_musica() override;

    struct Stato;

private:
    std::unique_ptr<Stato> s_;
};

}  // namespace velastro
