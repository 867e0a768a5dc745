// The twelve tricks of a hand and the person's clicks on cards. Who may play what and who wins
// a trick are the rules library's.
#include <stdexcept>

#include "ai/decisioni.h"
#include "table/tavolo.h"

namespace velastro {

namespace {
// Plays `carta` of `giocatore` by the rules on `m`, the hand as the record holds it, and writes
// what the play changes in the hand: the card's slot marked played, the card gone from the
// holding map.
void gioca_sul_registro(Tavolo& t, regole::Mano& m, int giocatore, int carta) {
    m.turno = static_cast<uint8_t>(giocatore);
    regole::gioca(m, carta, t.Segnale[static_cast<size_t>(giocatore)]);
    const auto g = static_cast<size_t>(giocatore);
    for (size_t s = 1; s <= 12; ++s) t.Carte_In_Mano[g][s] = m.carte_in_mano[g][s];
    t.Mappa_Semi.imposta(giocatore, m.mappa[g]);
}

// The trick on the table by player: its cards and their signals.
std::array<uint8_t, 4> per_giocatore(const std::array<int, 4>& v) {
    return {0, static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[3])};
}
}  // namespace

void Tavolo::gioco() {
    Presa = {};
    Carte_Tavolo = {};
    Carte_Giocate = 0;
    Fase = FASE_GIOCO;
    for (int s = 1; s <= 12; ++s) {
        const int c = Carte_In_Mano[1][s];
        if (c >= 1 && c <= NUM_CARTE) carta[c].Tag = "jolly";
    }
    Coppia[1] = Dichiarante == 1 ? 2 : 1;
    Coppia[2] = Dichiarante == 3 ? 2 : 3;
    txtAbb[1].imposta(Messaggio[10] + std::to_string(Numero_Mano) + "^ mano");
    txtAbb[2].imposta(Nome_Giocatore[Dichiarante] + " gioca da solo       ");
    txtAbb[3].imposta(Nome_Giocatore[Coppia[1]] + " e " + Nome_Giocatore[Coppia[2]] + " in coppia");
    ritardo(8);

    bool ridisegna = true;
    for (;;) {
        if (ridisegna) Posiziona_Players();
        ridisegna = true;
        if (Turno == 1) {
            Blocco = 0;
            Carta_Cliccata = 0;
            ++Carte_Giocate;
            ritardo(2);
            while (Carta_Cliccata == 0) pompa(Attesa::Carta);
            Blocco = 100;
            Carte_Tavolo[1] = Carta_Cliccata;
            suona(0);
            muovo_carta_da_giocare();
            log(Evento("play").n("player", 1).n("card", Carte_Tavolo[1]).n("signal", Segnale[1]));
            storia.azioni.push_back(regole::Azione::gioca(Carte_Tavolo[1], Segnale[1]));
            messaggio("");
            if (Carte_Giocate % 3 == 0) {
                fine_presa();
                if (Carte_Giocate == 36) break;
            } else {
                ritardo(1);
                Turno = 2;
                ridisegna = false;
            }
            continue;
        }
        ritardo(1);
        ++Carte_Giocate;
        Blocco = 100;
        ritardo(3);
        // The seat's view of the hand as the rules see it (the card being chosen not counted yet),
        // its choice, and the card played by the rules.
        regole::Mano m = modello(regole::Fase::Gioco);
        const ai::Giocata g = ai::gioca(ai::vista(m, Turno), sorte());
        Segnale[Turno] = g.segnale;
        Seme_Busso = g.seme_busso;
        Seme_Uscito = g.seme ? g.seme : 5;
        Scelta = g.carta ? Trovo_Carta(Turno, ValCarta(g.carta), Seme(g.carta), 12) : 0;
        if (Scelta == 0) throw std::logic_error("a computer player has no card to play");
        Carta_Cliccata = Carte_In_Mano[Turno][Scelta];
        gioca_sul_registro(*this, m, Turno, Carta_Cliccata);
        Carte_Tavolo[Turno] = Carta_Cliccata;
        muovo_carta_da_giocare();
        log(Evento("play").n("player", Turno).n("card", Carte_Tavolo[Turno]).n("signal", Segnale[Turno]));
        storia.azioni.push_back(regole::Azione::gioca(Carte_Tavolo[Turno], Segnale[Turno]));
        if (Carte_Giocate % 3 != 0) {
            Turno = prossimo_giocatore(Turno);
            if (Turno == 1 && Carte_Giocate == 4) messaggio("");
            continue;
        }
        fine_presa();
        if (Carte_Giocate == 36) break;
        ritardo(1);
    }

    Prendo_Monte();
    ritardo(10);
    for (int p = 1; p <= 3; ++p) TxtPlayer[p].Visible = false;
    if (Turno == 1)
        for (int i = 37; i <= 40; ++i) parcheggia(carta[Mazzo[i]]);
    Pulisci_Tavolo();
}

void Tavolo::fine_presa() {
    // The rules remember the suit of a Busso of player 3 leading as the trick closes.
    if (const int bussato = regole::valuta_presa(per_giocatore(Carte_Tavolo), per_giocatore(Segnale), Di_Mano).seme_busso)
        Seme_Busso = bussato;
    Segnale = {};
    const int capo = Di_Mano;
    DETERMINO_TURNO();
    attribuisco_punteggio();
    log(Evento("trick")
            .n("n", Carte_Giocate / 3)
            .n("leader", capo)
            .n("winner", Turno)
            .v("cards", {Presa[1], Presa[2], Presa[3]})
            .f32("points", static_cast<float>(Punti_Presa)));
    muovo_carte_prese();
    Carte_Tavolo = {};
}

void Tavolo::scelta_a_caso(bool segue) {
    const int c = ai::a_caso(vista(Turno), segue, sorte());
    Scelta = c ? Trovo_Carta(Turno, ValCarta(c), Seme(c), 12) : 0;
}

void Tavolo::DETERMINO_TURNO() {
    // The highest card of the suit led takes the trick. The table keeps the cards by player in
    // Presa and, in Carte_Tavolo and Ordine, by rank with their players: the order in which the
    // trick is gathered.
    const regole::Presa p = regole::valuta_presa(per_giocatore(Carte_Tavolo), per_giocatore(Segnale), Di_Mano);
    for (size_t i = 1; i <= 3; ++i) {
        Presa[i] = p.carte[i];
        Carte_Tavolo[i] = p.ordinate[i];
        Ordine[i] = p.ordine[i];
    }
    Turno = Di_Mano = p.vincitore;
}

void Tavolo::carta_MouseDown(int indice, int bottone) {
    Text2.Visible = false;
    Text4.Visible = false;
    if (bottone != 1 || indice < 1 || indice > NUM_CARTE) return;
    switch (Fase) {
        case FASE_NIENTE:
            return;
        case FASE_CARTA_CHIESTA:
        case FASE_RESTITUZIONE:
            suona(0);
            Carta_Cliccata = indice;
            return;
        case FASE_SCAMBIO:
            carta[indice].incorniciata = !carta[indice].incorniciata;
            return;
        default:
            break;
    }
    if (carta[indice].Tag != "jolly" || Blocco == 100) return;
    // The rules say whether the card may answer the card led: a card of another suit while the
    // person holds the suit led is refused with a word.
    const int uscita = Di_Mano == 1 ? 0 : Carte_Tavolo[Di_Mano];
    const regole::Carte mano = Mappa_Semi.carte(1);
    if ((regole::legali(mano, uscita) & regole::bit_carta(indice)) == 0) {
        if (mano & regole::bit_carta(indice)) avviso("You have " + Nome_Seme[Seme(uscita)]);
        return;
    }
    const int slot = Trovo_Carta(1, ValCarta(indice), Seme(indice), 12);
    if (slot == 0) return;
    Carta_Cliccata = indice;
    carta[indice].Tag.clear();
    Scelta = slot;
    regole::Mano m = modello(regole::Fase::Gioco);
    gioca_sul_registro(*this, m, 1, indice);
}

}  // namespace velastro
