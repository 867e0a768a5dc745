// The person's decisions given as actions of the rules library, delivered as the clicks that
// mean them: the headless persons, the scripts and (later) the keyboard speak these.
#include "table/tavolo.h"

namespace velastro {

bool Tavolo::decidi(const regole::Azione& a) {
    switch (a.tipo) {
        case regole::Azione::Dichiara:
            // A press on the list's entry while the list waits on the table.
            if (List1.Left == PARCHEGGIO || a.carta < regole::DICH_PASSO || a.carta > regole::DICH_SOLISSIMO)
                return false;
            List1_MouseDown(a.carta - 1);
            return regole::dichiarazione_ammessa(Dichiarazione, a.carta);
        case regole::Azione::Chiama:
            // A press on the card's cell of the calling table: only Assi, Due and Tre have one.
            if (!Tabella.Visible || a.carta < 1 || a.carta > NUM_CARTE || ValCarta(a.carta) > 3) return false;
            Carta_Chiamata = a.carta;
            return regole::chiamata_ammessa(modello(regole::Fase::Chiamata), a.carta);
        case regole::Azione::Scambia: {
            if (Fase != FASE_SCAMBIO || !LblOK.Visible) return false;
            if (!regole::scambio_ammesso(modello(regole::Fase::Scambio), a)) return false;
            // The cards would have been clicked to mark them.
            if (a.coppie > 0) Text2.Visible = Text4.Visible = false;
            scambio_della_persona(a);
            return true;
        }
        case regole::Azione::Restituisci:
            if (Fase != FASE_RESTITUZIONE) return false;
            carta_MouseDown(a.carta, 1);
            return regole::restituzione_ammessa(modello(regole::Fase::Restituzione), a.carta);
        case regole::Azione::Gioca:
            if (List2.Left != PARCHEGGIO) {
                // The signal list waits beside the card just played.
                if (a.carta != Carta_Cliccata || a.segnale > regole::SEGNALE_STRISCIO) return false;
                List2_Click(a.segnale);
                return true;
            }
            if (Fase != FASE_GIOCO || a.carta < 1 || a.carta > NUM_CARTE) return false;
            // A card in the person's row loses its tag once it is played.
            if (carta[a.carta].Tag != "jolly") return false;
            carta_MouseDown(a.carta, 1);
            return carta[a.carta].Tag.empty();
    }
    return false;
}

}  // namespace velastro
