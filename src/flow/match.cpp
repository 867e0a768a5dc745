// The match loop: matches one after another, each a sequence of hands, each hand from the table
// setup through the dealer draw, the deal, the declarations, the contract and the tricks to the
// result and the person's choice among "Continua", "Nuova partita" and "Ripeti ultima mano".
#include <algorithm>
#include <cmath>

#include "table/tavolo.h"

namespace velastro {

void Tavolo::Main() {
    for (;;) {
        Fase = FASE_CARTARO;
        Numero_Mano = 1;
        partita_vinta = false;
        voce("continue")->Enabled = false;
        while (una_mano()) {
        }
    }
}

bool Tavolo::una_mano() {
    VoceMenu* replay = voce("menu_replay");
    VoceMenu* continua = voce("continue");
    VoceMenu* nuova = voce("menu_NewGame");

    // While a hand is in play there is no hand to go on from and no choice would be kept: both
    // items come back with the hand's result.
    continua->Enabled = false;
    nuova->Enabled = false;
    gioco_imposta();
    Scelta_Cartaro();
    if (ripresa_chiesta) riprendi_partita();
    voce("menu_riprendi")->Enabled = false;

    // A replay deals the saved deal that was announced: "Ripeti ultima mano" is ticked only when
    // the file held a whole deck with its dealer, and that deal was taken then.
    const bool rigioca = replay->Checked;
    if (rigioca) {
        Mazzo = mazzo_da_ripetere;
        Cartaro = cartaro_da_ripetere;
        Turno = Di_Mano = prossimo_giocatore(Cartaro);
        messaggio(Messaggio[11] + Nome_Giocatore[Cartaro]);
        replay->Checked = false;
        Posiziona_Players();
    } else {
        replay->Checked = false;
        Turno = Di_Mano = prossimo_giocatore(Cartaro);
        Mescola();
        Mazzo_Distribuito = Mazzo;
        Cartaro_Distribuito = Cartaro;
        Set_Write();
        // The file now holds this deal: it can be replayed at the end of the hand, also on the
        // very first hand after installation.
        if (errore_impostazioni.empty()) Mano_Salvata = true;
    }
    Mazzo_Distribuito = Mazzo;
    Cartaro_Distribuito = Cartaro;
    replay->Enabled = false;

    daicarte();
    log(Evento("deal")
            .n("hand", Numero_Mano)
            .n("dealer", Cartaro)
            .b("replay", rigioca)
            .v("deck", std::vector<int>(Mazzo.begin() + 1, Mazzo.end()))
            .vv("hands", {std::vector<int>(Carte_In_Mano[1].begin() + 1, Carte_In_Mano[1].begin() + 13),
                          std::vector<int>(Carte_In_Mano[2].begin() + 1, Carte_In_Mano[2].begin() + 13),
                          std::vector<int>(Carte_In_Mano[3].begin() + 1, Carte_In_Mano[3].begin() + 13)})
            .v("talon", std::vector<int>(Mazzo.begin() + 37, Mazzo.end())));

    messaggio(
        "Giro per le dichiarazioni iniziali. Ogni giocatore sceglie tra PASSO, CHIAMO, SOLO, SOLISSIMO "
        "basandosi sulle carte ricevute");
    Dichiarazione = 0;
    for (int p = 1; p <= 3; ++p) TxtPlayer[p].Enabled = true;
    Blocco = 100;
    do {
        Dichiaro();
        Turno = prossimo_giocatore(Turno);
    } while (Turno != Di_Mano);

    if (regole::tutti_passo(modello(regole::Fase::Dichiarazioni))) {
        Fase = FASE_FERMA;
        Cartaro = prossimo_giocatore(Cartaro);
        Turno = Cartaro;
        log(Evento("allpass").n("dealer", Cartaro));
        ricorda_tutti_passano();
        Posiziona_Players();
        ritardo(3);
        return true;
    }

    switch (Dichiarazioni[Dichiarante]) {
        case regole::DICH_SOLISSIMO:
            Dec_SOLISSIMO();
            break;
        case regole::DICH_SOLO:
            Dec_SOLO();
            ritardo(5);
            Prendo_Monte();
            break;
        default:
            Dec_CHIAMO();
            ritardo(5);
            Prendo_Monte();
            break;
    }
    Blocco = 100;
    for (int p = 1; p <= 3; ++p) TxtPlayer[p].Enabled = false;

    // The first lead: the first speaker's, or the declarer's in a Solo or Solissimo "di mano".
    Turno = Di_Mano = regole::primo_di_mano(modello(regole::Fase::Gioco));
    storia.inizio.opzioni = {Solo_Di_Mano, Solissimo_Di_Mano};
    messaggio("Ora " + Nome_Giocatore[Turno] + Messaggio[8]);
    ricostruisci_mappe();
    ritardo(6);
    gioco();

    risultato();
    ricorda_mano();
    ++mani_giocate;
    if (limite_mani > 0 && mani_giocate >= limite_mani) throw Uscita{};

    replay->Enabled = true;
    continua->Enabled = true;
    nuova->Enabled = true;
    messaggio(Messaggio[16]);
    Continua_Scelto = Nuova_Scelta = false;
    while (!replay->Checked && !Nuova_Scelta && !Continua_Scelto) pompa(Attesa::SceltaFineMano);

    bool nuova_partita = Nuova_Scelta;
    if (!nuova_partita) {
        classifica_mano();
        classifica_partita();
        // A won match stops at the announcement: it goes on only with a new match or a replay.
        if (partita_vinta && !replay->Checked) {
            Nuova_Scelta = false;
            while (!replay->Checked && !Nuova_Scelta) pompa(Attesa::SceltaFineMano);
            nuova_partita = Nuova_Scelta;
        }
    }
    if (nuova_partita) {
        dimentica_partita();
        replay->Checked = false;
        messaggio("");
        for (int i = 1; i <= 3; ++i) txtAbb[i].imposta("");
        for (int i = 2; i <= 4; ++i) txtScore[i].imposta("");
        Azzera();
        Punti_Mano.azzera();
        Totale = {};
        Prese = {};
        Numero_Mano = 0;
        for (int p = 1; p <= 3; ++p) TxtPlayer[p].imposta("");
        return false;
    }

    Pulisci_Tavolo();
    Text2.Visible = false;
    Text4.Visible = false;
    Carte_Giocate = 0;

    if (replay->Enabled && replay->Checked) {
        for (int p = 1; p <= 3; ++p)
            Totale[p] = static_cast<int16_t>(Totale[p] - std::lround(Punti_Mano(p, Numero_Mano)));
        aggiorna_score();
        for (int p = 1; p <= 3; ++p) Punti_Mano(p, Numero_Mano) = 0;
        Prese = {};
        partita_vinta = false;
        ricorda_ripetizione();
        return true;
    }

    replay->Enabled = false;
    Cartaro = prossimo_giocatore(Cartaro);
    Turno = Di_Mano = prossimo_giocatore(Cartaro);
    ++Numero_Mano;
    dorsov.Visible = true;
    Fase = FASE_NIENTE;
    Carte_Giocate = 0;
    Prese = {};
    for (auto& mano : Carte_In_Mano) mano.fill(0);
    return true;
}

void Tavolo::gioco_imposta() {
    Dichiarazioni = {};
    Mappa_Semi.azzera();
    Pulisci_Tavolo();
    for (int i = 1; i <= 13; ++i) {
        Ondrina[i].Left = 60;
        Ondrina[i].Top = 4;
    }
    if (Help_In_Linea == 1) {
        cornice.Visible = true;
        messaggio(Messaggio[1]);
    }
    Aggiorna_Animazione();
    Posiziona_Players();
    for (int p = 1; p <= 3; ++p) {
        TxtPlayer[p].Visible = false;
        TxtPlayer[p].imposta("");
    }
    List1.ListIndex = 0;
    for (int i = 1; i <= NUM_CARTE; ++i) {
        parcheggia(carta[i]);
        carta[i].Tag.clear();
        carta[i].Visible = true;
    }
    // The heading's text is white on the panel's blue, as at start-up; once a result has turned
    // the panel white it stays black, as the result wrote it, so that it can always be read.
    txtScore[1].ForeColor = txtScore[1].BackColor == colore::BIANCO ? colore::NERO : colore::BIANCO;
    dorsov.Left = Centro_X - Larghezza_Carta / 2;
    dorsov.Top = Centro_Y - Altezza_Carta / 2;
    dorsov.Visible = true;
    testo.Visible = true;
    DateTime.Visible = true;
    cornice_abbinamenti.Visible = true;
    cornice_score.Visible = true;
    txtData.imposta(driver->data_di_oggi());
}

void Tavolo::menu_replay_Click() {
    // The replay is announced only for a deal that can be dealt again; anything else (no deal
    // yet, a hand-edited or damaged file) would deal some card twice or another hand.
    if (leggi_mano_salvata(mazzo_da_ripetere, cartaro_da_ripetere)) {
        txtAbb[1].imposta("Nel punteggio finale saranno riportati i risultati della mano ripetuta");
        txtAbb[2].imposta("Questi sostituiranno quelli della mano precedente");
        voce("menu_replay")->Checked = true;
    } else {
        avviso("Nessuna mano è stata ancora giocata");
    }
}

}  // namespace velastro
