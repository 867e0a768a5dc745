#pragma once
// The one random generator the game draws from. It is re-seeded wherever the game seeds
// "from the clock"; the seed comes from the driver's clock mixed with the run's seed, so a
// headless run with a virtual clock is reproducible.
#include <cstdint>

namespace velastro {

class Caso {
public:
    void semina(uint64_t seme) {
        s_ = seme ^ 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < 4; ++i) prossimo();
    }
    // Uniform in [0, 1), 53 bits.
    double uniforme() { return static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
    // Uniform integer in [0, n).
    int intero(int n) { return static_cast<int>(uniforme() * n); }
    uint64_t prossimo() {  // splitmix64
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    uint64_t s_ = 0x853C49E6748FEA9Bull;
};

}  // namespace velastro
