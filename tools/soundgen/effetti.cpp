#include "effetti.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "sintesi.h"

namespace velastro::soundgen {
namespace {

// Dealing a card: a bed of bright noise broken into short crackles, soft attack.
void fruscio(std::span<double> out, double fine) {
    Rumore r(0x5EED0001);
    Biquad alto, banda, basso;
    alto.passa_alto(1800.0, 0.7);
    banda.passa_banda(4200.0, 0.9);
    basso.passa_basso(9000.0, 0.7);

    struct Grano {
        double t, ampiezza, tau;
    };
    std::array<Grano, 9> grani{};
    for (auto& g : grani) {
        g.t = 0.004 + 0.105 * r.unita();
        g.ampiezza = 0.35 + 0.65 * r.unita();
        g.tau = 0.006 + 0.012 * r.unita();
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondi(static_cast<int>(i));
        double livello = 0.15;
        for (const auto& g : grani) {
            if (t >= g.t) {
                const double dt = t - g.t;
                livello += g.ampiezza * (1.0 - std::exp(-dt / 0.0015)) * std::exp(-dt / g.tau);
            }
        }
        const double x = basso(banda(alto(r.bianco())));
        out[i] = x * livello * inviluppo(t, 0.0, 0.012, fine, 0.060);
    }
}

// A card flying across the table: noise through a band-pass that sweeps up while
// it approaches and back down as it passes, the level rising and then fading away.
void volo(std::span<double> out, double fine) {
    Rumore r(0x5EED0002);
    Biquad primo, secondo, morbido;
    morbido.passa_basso(4500.0, 0.7);  // keeps the air soft rather than hissing
    const double picco = 0.75;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondi(static_cast<int>(i));
        const double fc = t < picco
                              ? 260.0 * std::pow(1900.0 / 260.0, rampa(t / picco))
                              : 1900.0 * std::pow(450.0 / 1900.0, rampa((t - picco) / (fine - picco)));
        primo.passa_banda(fc, 2.2);
        secondo.passa_banda(fc * 1.6, 3.0);
        const double n = r.bianco();
        const double x = morbido(primo(n) + 0.35 * secondo(n));
        const double livello = rampa(t / 0.7) * std::pow(rampa((fine - t) / (fine - picco)), 1.5);
        out[i] = x * livello;
    }
}

// Knuckles on a wooden table: a low sine whose pitch drops quickly, two short
// inharmonic partials for the wood and a tiny click at the start.
void busso(std::span<double> out, double fine) {
    Rumore r(0x5EED0003);
    Biquad alto;
    alto.passa_alto(2500.0, 0.7);
    double fase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondi(static_cast<int>(i));
        const double f = 150.0 + 70.0 * std::exp(-t / 0.012);
        fase += 2.0 * kPi * f / kFrequenza;
        const double corpo = std::sin(fase) * std::exp(-t / 0.030);
        const double legno = 0.45 * std::sin(fase * 2.71) * std::exp(-t / 0.013) +
                             0.22 * std::sin(fase * 4.93) * std::exp(-t / 0.006);
        const double schiocco = 0.6 * alto(r.bianco()) * std::exp(-t / 0.0009);
        out[i] = (corpo + legno + schiocco) * inviluppo(t, 0.0, 0.0006, fine, 0.060);
    }
}

// A fingertip dragging a card over the cloth: band-passed noise chopped by irregular
// stick-slip pulses, the band drifting up as the hand moves.
void striscio(std::span<double> out, double fine) {
    Rumore r(0x5EED0004);
    Biquad primo, secondo, morbido;
    morbido.passa_basso(6000.0, 0.7);
    double fase = 0.0;
    double ultimo_impulso = -1.0;
    double forza = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondi(static_cast<int>(i));
        fase += 38.0 * (1.0 + 0.3 * r.bianco()) / kFrequenza;
        if (fase >= 1.0) {
            fase -= 1.0;
            ultimo_impulso = t;
            forza = 0.6 + 0.4 * r.unita();
        }
        const double impulso = ultimo_impulso < 0.0 ? 0.0 : forza * std::exp(-(t - ultimo_impulso) / 0.008);
        const double fc = 900.0 + 600.0 * t / fine;
        primo.passa_banda(fc, 1.3);
        secondo.passa_banda(fc * 2.6, 2.0);
        const double n = r.bianco();
        const double x = morbido((primo(n) + 0.5 * secondo(n)) * (0.55 + 0.45 * impulso));
        out[i] = x * inviluppo(t, 0.0, 0.035, fine, 0.220);
    }
}

// A short brass call for taking every trick: three rising notes and a held top note
// over a major chord. Each note is a sum of harmonics that grow brighter as the note
// swells, with a slightly flat start and a gentle vibrato on the held notes.
void cappotto(std::span<double> out, double fine) {
    struct Nota {
        double inizio, fine, frequenza, ampiezza;
    };
    const std::array<Nota, 6> note{{
        {0.000, 0.125, 523.25, 0.9},   // C5
        {0.105, 0.230, 659.26, 0.9},   // E5
        {0.210, 0.335, 783.99, 0.9},   // G5
        {0.315, fine, 1046.50, 1.0},   // C6, held
        {0.315, fine, 659.26, 0.45},   // E5 under it
        {0.315, fine, 783.99, 0.45},   // G5 under it
    }};
    constexpr int kArmoniche = 12;
    for (const auto& nota : note) {
        std::array<double, kArmoniche + 1> fasi{};
        const bool tenuta = nota.fine >= fine;
        const double rilascio = tenuta ? 0.200 : 0.030;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = secondi(static_cast<int>(i));
            if (t < nota.inizio || t >= nota.fine) continue;
            const double tn = t - nota.inizio;
            const double livello = inviluppo(tn, 0.0, 0.020, nota.fine - nota.inizio, rilascio) *
                                   (1.0 + 0.15 * std::exp(-tn / 0.04));  // a little bloom on the attack
            const double vibrato = tenuta ? 0.0035 * rampa((tn - 0.12) / 0.15) * std::sin(2.0 * kPi * 5.5 * tn) : 0.0;
            const double labbro = -0.015 * std::exp(-tn / 0.012);  // lips settling on the pitch
            const double f = nota.frequenza * (1.0 + vibrato + labbro);
            double somma = 0.0;
            for (int n = 1; n <= kArmoniche; ++n) {
                if (f * n > 10000.0) break;
                fasi[n] += 2.0 * kPi * f * n / kFrequenza;
                const double brillanza = std::pow(std::min(livello, 1.0), 0.4 * (n - 1));
                somma += std::sin(fasi[n]) * brillanza / n;
            }
            out[i] += nota.ampiezza * livello * somma;
        }
    }
}

}  // namespace

std::vector<double> sintetizza_effetti() {
    std::vector<double> tutto(static_cast<std::size_t>(campioni(kDurataEffettiMs)), 0.0);
    using Sintesi = void (*)(std::span<double>, double);
    const std::array<Sintesi, kSegmenti.size()> sintesi{fruscio, volo, busso, striscio, cappotto};
    for (std::size_t k = 0; k < kSegmenti.size(); ++k) {
        const auto& s = kSegmenti[k];
        const auto da = static_cast<std::size_t>(campioni(s.da_ms));
        const auto a = static_cast<std::size_t>(campioni(s.a_ms));
        std::span<double> segmento(tutto.data() + da, a - da);
        const double suono_s = (s.a_ms - s.da_ms - kMargineMs) / 1000.0;
        sintesi[k](segmento, suono_s);

        // Scale to the common peak, then make sure of the silent tail whatever the
        // effect's own envelope did: a short fade and the margin set to zero.
        double picco = 0.0;
        for (double x : segmento) picco = std::max(picco, std::abs(x));
        const double guadagno = picco > 0.0 ? kPicco / picco : 0.0;
        const std::size_t suono = static_cast<std::size_t>(campioni(s.a_ms - s.da_ms - kMargineMs));
        const std::size_t sfuma = static_cast<std::size_t>(campioni(3.0));
        for (std::size_t i = 0; i < segmento.size(); ++i) {
            double g = guadagno;
            if (i >= suono) {
                g = 0.0;
            } else if (i + sfuma > suono) {
                g *= rampa(static_cast<double>(suono - i) / static_cast<double>(sfuma));
            }
            segmento[i] *= g;
        }
    }
    return tutto;
}

}  // namespace velastro::soundgen
