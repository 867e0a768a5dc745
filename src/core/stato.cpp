/*
 * Resets the hand and match state for a new match; settings, names, presentation, Turno, Cartaro
 * and Di_Mano are kept.
 */
#include "core/stato.h"

namespace velastro {

void Stato::Azzera() {
    Carte_Giocate = 0;
    Fase = FASE_NIENTE;
    Dichiarazione = 0;
    Carta_Chiamata = 0;
    Dichiarante = 0;
    Detentore_Chiamata = 0;
    Seme_Busso = 0;
    Numero_Mano = 0;
    // Brace assignment zeroes every entry, index 0 included.
    Prese = {};
    Carte_Estratte = {};
    Carte_Tavolo = {};
    Presa = {};
    Ordine = {};
    Totale = {};
    Dichiarazioni = {};
    Coppia = {};
    Mappa_Semi.azzera();
    Tick_Ritardo = false;
    Continua_Scelto = false;
    OK_Scelto = false;
}

}  // namespace velastro
