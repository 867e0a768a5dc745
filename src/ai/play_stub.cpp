// Placeholder computer play until the real leading and following rules are in: every choice
// gives up, so the trick loop's random pick plays.
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Scelta_Solo() { Scelta = 0; }
void Tavolo::Scelta_Coppia() { Scelta = 0; }
void Tavolo::Risposta_Solo() { Scelta = 0; }
void Tavolo::Risposta_Coppia() { Scelta = 0; }
void Tavolo::liscio() { ritardo(4); }
void Tavolo::busso() { ritardo(4); }
void Tavolo::striscio() { ritardo(4); }
void Tavolo::List2_Click(int indice) {
    if (indice >= 0 && indice <= 3) Segnale[1] = indice;
    List2.Left = PARCHEGGIO;
}

}  // namespace velastro
