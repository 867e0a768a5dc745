#pragma once
// The game's sound effects, all in one wave file. The game plays one effect by
// playing a fixed millisecond range of it, so every effect fades to silence a few
// milliseconds before the end of its range.
#include <array>
#include <vector>

namespace velastro::soundgen {

struct Segmento {
    int da_ms;
    int a_ms;
    const char* nome;
};

inline constexpr int kDurataEffettiMs = 4000;
inline constexpr std::array<Segmento, 5> kSegmenti{{
    {0, 160, "fruscio delle carte"},
    {160, 2320, "volo"},
    {2320, 2500, "busso"},
    {2500, 3180, "striscio"},
    {3180, 4000, "cappotto"},
}};
// Silence left at the end of every range, and the peak each effect is scaled to.
inline constexpr double kMargineMs = 8.0;
inline constexpr double kPicco = 0.708;  // about -3 dBFS

// All effects at kFrequenza, mono, kDurataEffettiMs long, samples in [-1, 1].
std::vector<double> sintetizza_effetti();

}  // namespace velastro::soundgen
