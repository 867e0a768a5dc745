/*
 * Holds the suit and declaration name tables and two helpers on card codes: a check that a deck
 * order uses each card once, and a card's readable name.
 */
#include "rules/carte.h"

namespace velastro {

const std::array<std::string, 5> Nome_Seme = {"", "Denari", "Coppe", "Bastoni", "Spade"};
const std::array<std::string, 5> Nome_Dichiarazione = {"Passo", "Buono", "Chiamo", "Solo", "Solissimo"};

bool mazzo_completo(const std::array<int16_t, 41>& mazzo) {
    std::array<bool, 41> visto{};
    for (int i = 1; i <= NUM_CARTE; ++i) {
        const int c = mazzo[static_cast<size_t>(i)];
        // A code out of 1..40 or seen twice fails at once; entry 0 of the deck is never read.
        if (c < 1 || c > NUM_CARTE || visto[static_cast<size_t>(c)]) return false;
        visto[static_cast<size_t>(c)] = true;
    }
    return true;
}

std::string nome_carta(int codice) {
    static const std::array<const char*, 11> valori = {"",      "Asso",  "Due",  "Tre",   "Quattro", "Cinque",
                                                       "Sei",   "Sette", "Fante", "Cavallo", "Re"};
    // A played card is unmarked first: 123 becomes 23, giving "Tre di Bastoni".
    if (codice > GIOCATA) codice -= GIOCATA;
    if (codice < 1 || codice > NUM_CARTE) return "";
    return std::string(valori[ValCarta(codice)]) + " di " + Nome_Seme[Seme(codice)];
}

}  // namespace velastro
