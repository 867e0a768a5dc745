/*
 * Gives the names of suits, declarations and cards; nome_carta removes the played mark from a code
 * before naming the card.
 */
#include "core/carte.h"

namespace velastro {

const std::array<std::string, 5> Nome_Seme = {"", "Denari", "Coppe", "Bastoni", "Spade"};
const std::array<std::string, 5> Nome_Dichiarazione = {"Passo", "Buono", "Chiamo", "Solo", "Solissimo"};

std::string nome_carta(int codice) {
    static const std::array<const char*, 11> valori = {"",      "Asso",  "Due",  "Tre",   "Quattro", "Cinque",
                                                       "Sei",   "Sette", "Fante", "Cavallo", "Re"};
    // A code above GIOCATA is a card marked as played, so subtracting GIOCATA names it like the
    // unplayed card.
    if (codice > GIOCATA) codice -= GIOCATA;
    // Zero and any code outside 1..NUM_CARTE give an empty name.
    if (codice < 1 || codice > NUM_CARTE) return "";
    return std::string(valori[ValCarta(codice)]) + " di " + Nome_Seme[Seme(codice)];
}

}  // namespace velastro
