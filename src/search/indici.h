#pragma once
// The search's own card numbering: index = (suit - 1) * 10 + rank, rank 0 the Quattro up to 9
// the Tre, so that within a suit a higher bit is a stronger card. Sets of cards are 40-bit masks.
#include <array>
#include <bit>
#include <cstdint>

#include "rules/carte.h"
#include "rules/mano.h"

namespace velastro::ricerca {

using Insieme = uint64_t;

// Rank 0..9 of a value 1..10: Quattro 0 .. Sette 3, Fante 4, Cavallo 5, Re 6, Asso 7, Due 8, Tre 9.
inline constexpr std::array<int, 11> RANGO = {0, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6};
// Value 1..10 of a rank 0..9.
inline constexpr std::array<int, 10> VALORE_DI_RANGO = {4, 5, 6, 7, 8, 9, 10, 1, 2, 3};
// Card points in thirds by rank.
inline constexpr std::array<int, 10> TERZI_RANGO = {0, 0, 0, 0, 1, 1, 1, 3, 1, 1};

constexpr int indice(int codice) { return (Seme(codice) - 1) * 10 + RANGO[static_cast<size_t>(ValCarta(codice))]; }
constexpr int codice(int i) { return Codice(i / 10 + 1, VALORE_DI_RANGO[static_cast<size_t>(i % 10)]); }
constexpr int seme_i(int i) { return i / 10; }  // 0..3
constexpr int rango_i(int i) { return i % 10; }
constexpr Insieme bit_i(int i) { return Insieme{1} << i; }
constexpr Insieme SEME_I(int s) { return Insieme{0x3FF} << (10 * s); }  // s 0..3
inline constexpr Insieme TUTTE = (Insieme{1} << 40) - 1;

// The cards worth one third (Fante, Cavallo, Re, Due, Tre) and the Assi.
inline constexpr Insieme UN_TERZO_I = [] {
    Insieme m = 0;
    for (int s = 0; s < 4; ++s)
        for (int r : {4, 5, 6, 8, 9}) m |= bit_i(s * 10 + r);
    return m;
}();
inline constexpr Insieme ASSI_I = bit_i(7) | bit_i(17) | bit_i(27) | bit_i(37);
// Asso, Due and Tre of every suit.
inline constexpr Insieme ALTE_I = [] {
    Insieme m = 0;
    for (int s = 0; s < 4; ++s)
        for (int r : {7, 8, 9}) m |= bit_i(s * 10 + r);
    return m;
}();

inline int terzi(Insieme m) { return std::popcount(m & UN_TERZO_I) + 3 * std::popcount(m & ASSI_I); }
inline constexpr int terzi_i(int i) { return TERZI_RANGO[static_cast<size_t>(i % 10)]; }

// From the rules' card sets (bit = card code) and back.
inline Insieme da_carte(regole::Carte c) {
    Insieme m = 0;
    for (; c != 0; c &= c - 1) m |= bit_i(indice(std::countr_zero(c)));
    return m;
}
inline regole::Carte a_carte(Insieme m) {
    regole::Carte c = 0;
    for (; m != 0; m &= m - 1) c |= regole::bit_carta(codice(std::countr_zero(m)));
    return c;
}

inline int piu_alta(Insieme m) { return 63 - std::countl_zero(m); }  // m != 0
inline int piu_bassa(Insieme m) { return std::countr_zero(m); }      // m != 0

}  // namespace velastro::ricerca
