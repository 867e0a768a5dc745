#include "valutazione.h"

namespace velastro::ricerca {

namespace {

// One suit, ranks as bits 0..9: the declarer's cards `d` against the pair's `o`.
int stima_seme(unsigned d, unsigned o) {
    int vinti = 0;
    while (d != 0) {
        const int alta = 31 - std::countl_zero(d);
        if (o == 0) {
            // Nothing left out: the card wins whenever it is led.
            vinti += TERZI_RANGO[static_cast<size_t>(alta)];
            d &= ~(1u << alta);
            continue;
        }
        const int loro = 31 - std::countl_zero(o);
        if (alta > loro) {
            vinti += TERZI_RANGO[static_cast<size_t>(alta)];
            d &= ~(1u << alta);
            for (int k = 0; k < 2 && o != 0; ++k) {
                const int bassa = std::countr_zero(o);
                vinti += TERZI_RANGO[static_cast<size_t>(bassa)];
                o &= o - 1;
            }
        } else {
            // The pair's best card takes the declarer's lowest; the partner follows low.
            d &= d - 1;
            o &= ~(1u << loro);
            if (o != 0) o &= o - 1;
        }
    }
    return vinti;
}

int stima_con_monte(Insieme mano, Insieme fuori, Insieme monte) {
    // Half the talon's points: it goes with the last trick.
    return 2 * stima_dichiarante(mano, fuori) + terzi(monte);
}

}  // namespace

int stima_dichiarante(Insieme mano, Insieme fuori) {
    int t = 0;
    for (int s = 0; s < 4; ++s)
        t += stima_seme(static_cast<unsigned>((mano >> (10 * s)) & 0x3FF), static_cast<unsigned>((fuori >> (10 * s)) & 0x3FF));
    return t;
}

int scambio_goloso(Insieme mano, Insieme monte, Insieme fuori, std::array<std::array<int, 2>, 4>& coppie) {
    int n = 0;
    Insieme prese = 0;  // cards taken from the talon, never given back
    Insieme date = 0;   // cards put back, never taken again
    int attuale = stima_con_monte(mano, fuori, monte);
    while (n < 4) {
        int migliore = attuale, t_m = -1, h_m = -1;
        for (Insieme t = monte & ~prese & ~date; t != 0; t &= t - 1) {
            const int ti = std::countr_zero(t);
            for (Insieme h = mano & ~prese; h != 0; h &= h - 1) {
                const int hi = std::countr_zero(h);
                const Insieme m2 = (mano & ~bit_i(hi)) | bit_i(ti);
                const Insieme t2 = (monte & ~bit_i(ti)) | bit_i(hi);
                const int v = stima_con_monte(m2, fuori, t2);
                if (v > migliore) {
                    migliore = v;
                    t_m = ti;
                    h_m = hi;
                }
            }
        }
        if (t_m < 0) break;
        mano = (mano & ~bit_i(h_m)) | bit_i(t_m);
        monte = (monte & ~bit_i(t_m)) | bit_i(h_m);
        prese |= bit_i(t_m);
        date |= bit_i(h_m);
        coppie[static_cast<size_t>(n)] = {t_m, h_m};
        ++n;
        attuale = migliore;
    }
    return n;
}

}  // namespace velastro::ricerca
