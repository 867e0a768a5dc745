#pragma once
// Card codes and the fixed tables of the game.
//
// A card is a small integer: (suit - 1) * 10 + value, suits 1 Denari, 2 Coppe, 3 Bastoni,
// 4 Spade; values 1 Asso .. 7, 8 Fante, 9 Cavallo, 10 Re. 0 is "no card"; a card that has left
// its hand stays in its slot as code + 100.
#include <array>
#include <cstdint>
#include <string>

namespace velastro {

inline constexpr int NUM_CARTE = 40;
inline constexpr int GIOCATA = 100;  // added to a hand entry once the card is played

// Suit of a card code (0 for code 0). Callers pass unmarked codes.
constexpr int Seme(int codice) {
    int s = codice / 10 + 1;
    if (codice % 10 == 0) s -= 1;
    return s;
}
// Value 1..10 of a card code; also right for a marked code, and 10 for code 0.
constexpr int ValCarta(int codice) {
    int v = codice % 10;
    return v == 0 ? 10 : v;
}
constexpr int Codice(int seme, int valore) { return (seme - 1) * 10 + valore; }

// Suit names, index 1..4.
extern const std::array<std::string, 5> Nome_Seme;
// Trick-taking rank by value 1..10: Tre 13, Due 12, Asso 11, Re 10 .. Quattro 4.
inline constexpr std::array<uint8_t, 11> Forza = {0, 11, 12, 13, 4, 5, 6, 7, 8, 9, 10};
// Card points by value 1..10: Asso 1; Due, Tre and the figures one third; 4..7 nothing.
inline constexpr float UN_TERZO = 1.0f / 3.0f;
inline constexpr std::array<float, 11> Punti_Carta = {0.0f, 1.0f, UN_TERZO, UN_TERZO, 0.0f, 0.0f,
                                                      0.0f, 0.0f, UN_TERZO, UN_TERZO, UN_TERZO};
// Declaration names, index = code - 1 (1 Passo, 2 Buono, 3 Chiamo, 4 Solo, 5 Solissimo).
extern const std::array<std::string, 5> Nome_Dichiarazione;

// True when positions 1..40 hold each card code exactly once.
bool mazzo_completo(const std::array<int16_t, 41>& mazzo);

// A card's name for the narration and the log, e.g. "Tre di Coppe".
std::string nome_carta(int codice);

}  // namespace velastro
