#pragma once
// Small building blocks for synthesising the effects: a deterministic noise source,
// biquad filters and envelope shapes. Everything works on doubles in [-1, 1] at a
// fixed sample rate, so the generated file is the same on every build.
#include <cmath>
#include <cstdint>

namespace velastro::soundgen {

inline constexpr int kFrequenza = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// White noise from xorshift64*: the same seed gives the same file on every machine,
// which std::uniform_real_distribution does not promise.
class Rumore {
public:
    explicit Rumore(std::uint64_t seme) : stato_(seme != 0 ? seme : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [-1, 1).
    double bianco() {
        stato_ ^= stato_ >> 12;
        stato_ ^= stato_ << 25;
        stato_ ^= stato_ >> 27;
        const std::uint64_t r = stato_ * 2685821657736338717ull;
        return static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
    // Uniform in [0, 1).
    double unita() { return 0.5 * (bianco() + 1.0); }

private:
    std::uint64_t stato_;
};

// Second-order filter with the usual cookbook coefficients; the coefficients may be
// recomputed every sample for sweeps, the state carries over.
class Biquad {
public:
    void passa_banda(double fc, double q) {  // 0 dB at the centre
        const double w = 2.0 * kPi * fc / kFrequenza;
        const double alfa = std::sin(w) / (2.0 * q);
        imposta(alfa, 0.0, -alfa, 1.0 + alfa, -2.0 * std::cos(w), 1.0 - alfa);
    }
    void passa_basso(double fc, double q) {
        const double w = 2.0 * kPi * fc / kFrequenza;
        const double alfa = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        imposta((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alfa, -2.0 * c, 1.0 - alfa);
    }
    void passa_alto(double fc, double q) {
        const double w = 2.0 * kPi * fc / kFrequenza;
        const double alfa = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        imposta((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alfa, -2.0 * c, 1.0 - alfa);
    }
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void imposta(double b0, double b1, double b2, double a0, double a1, double a2) {
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Raised-cosine ramp: 0 at x <= 0, 1 at x >= 1, smooth at both ends.
inline double rampa(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Rises over [inizio, inizio + salita) and falls to exactly 0 over [fine - discesa, fine).
inline double inviluppo(double t, double inizio, double salita, double fine, double discesa) {
    return rampa((t - inizio) / salita) * rampa((fine - t) / discesa);
}

inline double secondi(int campione) { return static_cast<double>(campione) / kFrequenza; }
inline int campioni(double ms) { return static_cast<int>(std::lround(ms * kFrequenza / 1000.0)); }

}  // namespace velastro::soundgen
