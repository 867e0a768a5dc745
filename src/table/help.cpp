// The help message, the rules text and the about box, and the clicks that hide them.
#include "table/tavolo.h"

namespace velastro {

// A fixed text that Help_Click shows in a modal box.
const char* Tavolo::testo_help() {
    return "             DICHIARAZIONI\n"
           "\n"
           "PASSO = non intendO giocare da solo\n"
           "\n"
           "BUONO = accetto la precedente dichiarazione di impegno\n"
           "\n"
           "CHIAMO = intendo giocare da solo contro gli altri due.\n"
           "Posso chiedere una carta che giudico essenziale per vincere\n"
           "e prendere le 4 carte del Monte. \n"
           "\n"
           "SOLO = intendo giocare da solo contro gli altri due.\n"
           "Posso prendere le 4 carte del Monte. \n"
           "\n"
           "SOLISSIMO = intendo giocare da solo contro gli altri due. \n"
           "Non posso guardare le carte del Monte. \n"
           "\n"
           "         MESSAGGI\n"
           "VOLO (oppure PIOMBO o LISCIO)\n"
           "Un giocatore avverte il partner di non avere più carte dello stesso seme\n"
           "BUSSO\n"
           "Un giocatore chiede al partner di giocare la carta più alta dello stesso seme \n"
           "per poi ritornare, se vince la mano, con altra dello stesso seme.\n"
           "STRISCIO\n"
           "Si avverte il partner di avere in mano almeno un'altra carta dello stesso seme \n"
           "di quella giocata.";
}

// A fixed text, copied into Text2 once, when the controls are built.
const char* Tavolo::testo_regole() {
    return "Il Velastro (o Quintorva) è un gioco di carte italiano per tre\n"
           "giocatori, parente stretto del Tressette. Si gioca con le 40 carte del mazzo italiano; "
           "chi ha soltanto carte francesi può usarle togliendo gli 8, i 9 e i 10 e facendo valere "
           "il J, la Q e il K come fante, cavallo e re.\n\n"
           "VALORE DELLE CARTE\n"
           "Le carte contano come nel Tressette: l'Asso vale un punto; il 3, il 2, il re, il cavallo "
           "e il fante valgono un terzo di punto ciascuno; le altre carte non valgono nulla. Chi fa "
           "l'ultima presa guadagna un punto in più. Nella presa il 3 batte il 2, il 2 batte l'Asso, "
           "poi vengono re, cavallo, fante, 7, 6, 5 e 4.\n\n"
           "LA DISTRIBUZIONE\n"
           "Si distribuisce e si gioca in senso antiorario. Il Cartaio dà 12 carte a ciascun "
           "giocatore; le ultime quattro carte restano coperte sul tavolo e formano il monte.\n\n"
           "LE DICHIARAZIONI\n"
           "A turno, cominciando dal giocatore alla destra del Cartaio, ognuno fa la sua "
           "dichiarazione. In ordine di valore crescente si può dire:\n"
           "- 'Chiamo': il dichiarante chiede agli avversari una carta che non ha e può scambiare "
           "carte con il monte;\n"
           "- 'Solo': il dichiarante può scambiare carte con il monte, ma non chiede alcuna carta;\n"
           "- 'Solissimo': il dichiarante non chiede carte e non tocca il monte.\n"
           "Ciascuno può passare, accettare la dichiarazione precedente dicendo 'Buono', oppure "
           "dichiarare di più: dopo 'Chiamo' si può dire soltanto 'Buono', 'Solo' o 'Solissimo'; "
           "dopo 'Solo' soltanto 'Buono' o 'Solissimo'; dopo 'Solissimo' soltanto 'Buono'. Se "
           "tutti passano, il giocatore successivo diventa Cartaio e distribuisce una nuova mano.\n\n"
           "LA CARTA CHIAMATA\n"
           "Con 'Chiamo' chi possiede la carta chiamata la consegna scoperta al dichiarante, che "
           "in cambio gli restituisce, sempre scoperta, un'altra carta a sua scelta. Se la carta "
           "chiamata è nel monte, nessuno la consegna e nessuna carta viene restituita.\n\n"
           "IL MONTE\n"
           "Con 'Chiamo' o con 'Solo' il dichiarante gira il monte perché tutti lo vedano, può "
           "sostituire alcune o tutte le sue carte con altrettante carte della propria mano e poi "
           "rimette il monte coperto al suo posto.\n\n"
           "IL GIOCO\n"
           "Il giocatore alla destra del Cartaio esce per primo. Chi segue deve rispondere al seme "
           "giocato se può; la carta più alta del seme di uscita vince la presa e chi l'ha giocata "
           "esce nella presa seguente. Non ci sono briscole. Il dichiarante gioca da solo contro gli "
           "altri due, che giocano in coppia e possono avvisarsi con i segnali di volo, busso e "
           "striscio. Finite le carte, chi ha fatto l'ultima presa prende anche il monte e ognuno "
           "conta i suoi punti.\n\n"
           "IL PUNTEGGIO\n"
           "Per vincere la mano servono almeno 6 punti (l'ultima presa vale un punto in più e "
           "porta con sé le quattro carte del monte). Il punteggio dipende dalla dichiarazione:\n"
           "- 'Chiamo': +2 al dichiarante se vince e -1 a ciascuno degli altri; -2 al dichiarante "
           "e +1 a ciascuno degli altri se perde;\n"
           "- 'Solo': +4 e -2 a testa se vince, -4 e +2 a testa se perde;\n"
           "- 'Solissimo': +8 e -4 a testa se vince, -8 e +4 a testa se perde.\n"
           "Tutti i punti raddoppiano in caso di cappotto, cioè quando il dichiarante oppure la "
           "coppia fa tutte le prese.\n\n"
           "LA FINE DELLA PARTITA\n"
           "Vince la partita il primo giocatore che raggiunge 21 punti.";
}

// Brings the rules to the front before toggling them, so they show on top when they open.
void Tavolo::menu_rules_Click() {
    in_primo_piano(Text2);
    Text2.Visible = !Text2.Visible;
    Aggiorna_Animazione();
}

// Always hides the rules. The about box toggles, and its text, with the VELASTRO_VERSIONE
// constant, is rebuilt each time it opens.
void Tavolo::menu_about_Click() {
    Text2.Visible = false;
    if (Text4.Visible) {
        Text4.Visible = false;
    } else {
        Text4.Text = std::string("Velastro (Quintorva)\n\nGioco di carte italiano per tre giocatori\n\nVersione ") +
                     VELASTRO_VERSIONE + "\n\nZefiranto";
        Text4.Visible = true;
        in_primo_piano(Text4);
    }
}

// The driver's message box is modal with OK only, so this returns only once it is dismissed.
void Tavolo::Help_Click() { driver->messaggio(testo_help(), "HELP QUINTORVA"); }

// A click on the rules hides both the rules and the about box.
void Tavolo::Text2_Click() {
    Text2.Visible = false;
    Text4.Visible = false;
    Aggiorna_Animazione();
}

void Tavolo::Text4_Click() { Text4.Visible = false; }

// A click on a panel hides only the about box.
void Tavolo::pannello_Click() { Text4.Visible = false; }

// A click anywhere on the table hides both texts. It refreshes the animation unless the game is
// stopped. When affretta_col_clic is set, the click also cuts the current pause short and goes on
// with the end of the hand.
void Tavolo::tavolo_Click() {
    Text4.Visible = false;
    Text2.Visible = false;
    if (Fase != FASE_FERMA) Aggiorna_Animazione();
    if (affretta_col_clic) {
        affretta_pausa();
        continua_a_fine_mano();
    }
}

}  // namespace velastro
