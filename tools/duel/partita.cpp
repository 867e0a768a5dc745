/*
 * Plays one deal entirely on the rules model from a 64-bit seed. The seed fixes the shuffled deck
 * and the dealer, and further mixes of it seed each seat's dice and each expert decision, so the
 * same seed and settings replay the same hand. gioca loops until the hand ends, asks chi_decide
 * whose turn it is, and takes the action from a forced declaration, the expert or the fixed rules.
 * It checks the action with legale before applica and appends it to a history from which the
 * expert's view of a seat is rebuilt.
 */
#include "partita.h"

#include <stdexcept>

#include "classico.h"
#include "search/vista.h"

namespace velastro::duello {

using namespace regole;

namespace {

// Scrambles the bits of x with an add, xor-shifts and multiplies, so that nearby inputs such as
// seme*4+1 and seme*4+2 give unrelated values.
uint64_t mescola(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A phase with no case here gives NESSUNA, which no mask matches, so the fixed rules make those
// decisions.
unsigned fase_di(Fase f) {
    switch (f) {
        case Fase::Dichiarazioni: return DICHIARAZIONE;
        case Fase::Chiamata: return CHIAMATA;
        case Fase::Scambio: return SCAMBIO;
        case Fase::Restituzione: return RESTITUZIONE;
        case Fase::Gioco: return CARTE;
        default: return NESSUNA;
    }
}

}  // namespace

std::array<int16_t, 41> mazzo_di(uint64_t seme) {
    std::array<int16_t, 41> mazzo{};
    // Slot 0 stays 0 and slots 1 to 40 hold the cards, so a card's number is also its slot.
    for (int i = 1; i <= 40; ++i) mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    classico::Dado d(mescola(seme ^ 0xDEC0DEull));
    for (int i = 40; i > 1; --i) {
        // Swaps slot i with a slot j from 1 to i when uniforme is below 1, so slot 0 is never
        // touched.
        const int j = 1 + static_cast<int>(d.uniforme() * i);
        std::swap(mazzo[static_cast<size_t>(i)], mazzo[static_cast<size_t>(j)]);
    }
    return mazzo;
}

// The remainder modulo 3 picks dealer 1 to 3: a mixed value with remainder 1 gives dealer 2.
int cartaro_di(uint64_t seme) { return 1 + static_cast<int>(mescola(seme ^ 0xCA77A0ull) % 3); }

esperto::Vista vista_alla_dichiarazione(uint64_t seme, int seat) {
    const Mano iniziale = distribuisci(mazzo_di(seme), cartaro_di(seme));
    Mano m = iniziale;
    std::vector<esperto::Mossa> storia;
    // A fixed die, so the bidding before seat is the same for a given seme.
    classico::Dado dado(1);
    while (m.fase == Fase::Dichiarazioni && m.turno != seat) {
        const Azione a = classico::decidi(m, dado).azione;
        storia.push_back({m.turno, a});
        applica(m, a);
    }
    return esperto::vista_da_storia(iniziale, storia, seat);
}

Esito gioca(uint64_t seme, const std::array<unsigned, 4>& esperto, const esperto::Parametri& parametri,
            const std::array<int, 4>& imposta) {
    const Mano iniziale = distribuisci(mazzo_di(seme), cartaro_di(seme));
    Mano m = iniziale;
    std::vector<esperto::Mossa> storia;
    std::array<classico::Dado, 4> dadi = {classico::Dado(0), classico::Dado(mescola(seme * 4 + 1)),
                                          classico::Dado(mescola(seme * 4 + 2)), classico::Dado(mescola(seme * 4 + 3))};
    Esito e;
    for (;;) {
        if (m.fase == Fase::TuttiPasso) return e;
        if (m.fase == Fase::Finita) {
            e.giocata = true;
            e.risultato = risultato(m);
            return e;
        }
        const int p = chi_decide(m);
        Azione a;
        if (m.fase == Fase::Dichiarazioni && imposta[static_cast<size_t>(p)] != 0) {
            a = Azione::dichiara(imposta[static_cast<size_t>(p)]);
        } else if (esperto[static_cast<size_t>(p)] & fase_di(m.fase)) {
            const esperto::Vista v = esperto::vista_da_storia(iniziale, storia, p);
            // Seeded by the deal, the seat and the history length, so a decision repeats for the
            // same seed and differs from the seat's other decisions.
            a = esperto::decidi(v, mescola(seme ^ mescola(static_cast<uint64_t>(p) * 1000 + storia.size())), parametri);
            ++e.decisioni_esperto;
        } else {
            const classico::Decisione d = classico::decidi(m, dadi[static_cast<size_t>(p)]);
            a = d.azione;
            // The fixed rules' seme_busso is stored in the hand before the action is checked and
            // applied.
            m.seme_busso = static_cast<uint8_t>(d.seme_busso);
        }
        if (!legale(m, a)) throw std::logic_error("an illegal decision in the duel");
        storia.push_back({p, a});
        applica(m, a);
    }
}

}  // namespace velastro::duello
