// Hurrying the game: the person may cut short the pauses the game takes between its steps.
// Only the waiting is shortened; every step still happens, in the same order, with the same
// outcome.
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Form_KeyDown(Tasto k) {
    switch (k) {
        case Tasto::Spazio:
            affretta_pausa();
            break;
        case Tasto::Invio:
            continua_a_fine_mano();
            break;
    }
}

void Tavolo::affretta_pausa() {
    // Timer2 runs only during a paced wait; its tick is what ends the wait. A nested paced wait
    // shares the flag, so the outer one ends with it, as it would have at the inner one's tick.
    if (Timer2.Enabled) Tick_Ritardo = true;
}

void Tavolo::continua_a_fine_mano() {
    if (attesa_corrente == Attesa::SceltaFineMano) scegli_menu("continue");
}

}  // namespace velastro
