// The dealer draw, the shuffle and the deal.
#include "table/tavolo.h"

namespace velastro {

// Builds Mazzo as a random order of the cards. Each pick draws a slot of Appoggio and zeroes it
// once taken, so every card lands in Mazzo exactly once; a draw that hits a zeroed slot is simply
// redrawn.
void Tavolo::Mescola() {
    for (int i = 1; i <= NUM_CARTE; ++i) Appoggio[i] = static_cast<int16_t>(i);
    semina_dall_orologio();
    for (int i = 1; i <= NUM_CARTE; ++i) {
        int r;
        do {
            // This is rejection sampling: every remaining card is equally likely, but retries grow
            // as Appoggio empties.
            r = static_cast<int>(caso.uniforme() * 41);
        } while (Appoggio[r] == 0);
        Mazzo[i] = Appoggio[r];
        Appoggio[r] = 0;
    }
}

// Each player in turn clicks the deck, from player 2 round to player 1. dorsov_Click turns up
// Mazzo[Carte_Pescate], and ord_massimo looks for a single highest value. On a tie, the three
// cards are put away and the round repeats on the following cards.
void Tavolo::Scelta_Cartaro() {
    if (Fase != FASE_CARTARO) return;
    // The draw turns up the deck as it stands; a settings file without a deal (or a damaged
    // one) leaves no whole deck to draw from, so shuffle one first.
    if (!mazzo_completo(Mazzo)) Mescola();
    VoceMenu* replay = voce("menu_replay");
    VoceMenu* nomi = voce("personalize_players");
    nomi->Checked = false;
    Carte_Pescate = 0;
    messaggio(Messaggio[1]);
    for (;;) {
        Turno = 2;
        for (;;) {
            Carta_Cliccata = 0;
            ++Carte_Pescate;
            // With no card left to turn up, the deck is reshuffled and drawing restarts from its
            // top.
            if (Carte_Pescate >= 41) {
                // The whole deck turned up without a single highest card: shuffle and go on.
                Mescola();
                Carte_Pescate = 1;
            }
            while (Carta_Cliccata == 0 && !replay->Checked && !ripresa_chiesta) pompa(Attesa::Cartaro);
            if (replay->Checked || ripresa_chiesta) return;
            nomi->Enabled = false;
            suona(0);
            // Only the value counts in the draw; the suit is not kept.
            Carte_Estratte[Turno] = ValCarta(Carta_Cliccata);
            log(Evento("draw").n("player", Turno).n("card", Carta_Cliccata));
            if (Turno == 1) break;
            Turno = prossimo_giocatore(Turno);
        }
        ord_massimo();
        if (Cartaro != 0) break;
        suona(0);
        avviso("Ripetere, prego");
        // These are the three cards just turned up. If a reshuffle restarted the count inside this
        // round, k can fall below 1, so those slots are skipped.
        for (int k = Carte_Pescate - 2; k <= Carte_Pescate; ++k)
            if (k >= 1) parcheggia(carta[Mazzo[k]]);
    }
    log(Evento("dealer").n("player", Cartaro));
    Blocco = 100;
    Turno = Cartaro;
    Pulisci_Tavolo();
    Posiziona_Players();
    ritardo(8);
    for (int i = 1; i <= NUM_CARTE; ++i) parcheggia(carta[i]);
}

// Moves the card at the current draw position from the deck's centre toward the drawer's seat:
// right for 2, left for 3, bottom otherwise.
void Tavolo::dorsov_Click() {
    Text4.Visible = false;
    if (Fase != FASE_CARTARO) return;
    voce("menu_replay")->Enabled = false;
    voce("menu_riprendi")->Enabled = false;
    if (Carte_Pescate < 1 || Carte_Pescate > NUM_CARTE) return;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    Pos_X = Centro_X - W / 2;
    Pos_Y = Centro_Y - H / 2;
    Carta_Cliccata = Mazzo[Carte_Pescate];
    if (Carta_Cliccata < 1 || Carta_Cliccata > NUM_CARTE) return;
    Picture& p = carta[Carta_Cliccata];
    switch (Turno) {
        case 2:
            p.Left = 2 * Centro_X - H - 20;
            p.Top = Pos_Y;
            break;
        case 3:
            p.Left = H + 20 - W;
            p.Top = Pos_Y;
            break;
        default:
            p.Left = Pos_X;
            p.Top = 2 * Centro_Y - H - 20;
    }
    in_primo_piano(p);
}

// Sorts the three drawn values in ascending order with a bubble sort, carrying the players along
// in Ordine. The dealer is set only if the top value beats the second. Example: players 1, 2, 3
// draw 3, 9, 5, which sort to 3, 5, 9 with Ordine 1, 3, 2, so Cartaro is 2. Draws of 7, 10, 10 tie
// at the top and leave Cartaro at 0.
void Tavolo::ord_massimo() {
    Cartaro = 0;
    for (int i = 1; i <= 3; ++i) Ordine[i] = i;
    bool scambio;
    do {
        scambio = false;
        for (int i = 1; i <= 2; ++i) {
            if (Carte_Estratte[i + 1] < Carte_Estratte[i]) {
                std::swap(Carte_Estratte[i], Carte_Estratte[i + 1]);
                std::swap(Ordine[i], Ordine[i + 1]);
                scambio = true;
            }
        }
    } while (scambio);
    if (Carte_Estratte[3] != Carte_Estratte[2]) Cartaro = Ordine[3];
}

// The hands come from the rules library; the packets below only animate them. Player 1's cards go
// face up and the other seats show backs. The four talon backs follow the three packets.
void Tavolo::daicarte() {
    Fase = FASE_CARTA_CHIESTA;
    Blocco = 100;
    messaggio(Nome_Giocatore[Cartaro] + " distribuisce 12 carte a testa");
    // The deal by the rules: twelve cards to each from the player after the dealer, each hand
    // sorted. The table shows it card by card and takes each hand as its last card lands.
    const regole::Mano m = regole::distribuisci(Mazzo, Cartaro, {Solo_Di_Mano, Solissimo_Di_Mano}, Seme_Busso);
    storia = {m, {}};
    const float W = Larghezza_Carta, H = Altezza_Carta;
    int k = 1;
    int p = prossimo_giocatore(Cartaro);
    for (int pacchetto = 1; pacchetto <= 3; ++pacchetto) {
        if (p == 1) ritardo(1);
        for (int j = 0; j < 12; ++j) {
            // k advances by 12 per packet, so the packets use slots 1–12, 13–24 and 25–36, leaving
            // 37–40 as the talon.
            const int c = Mazzo[k + j];
            switch (p) {
                case 1:
                    in_primo_piano(carta[c]);
                    // j−6 spreads the cards half a width apart around the centre: j=0 sits at
                    // Centro_X−3W.
                    carta[c].Left = Centro_X + (j - 6) * W / 2;
                    carta[c].Top = 2 * Centro_Y - H - 20;
                    break;
                case 2:
                    superficie.incolla(dorsoo.img, 2 * Centro_X - H - 20, Centro_Y + (j - 6) * W / 2, H, W);
                    break;
                default:
                    superficie.incolla(dorsoo.img, 20, Centro_Y + (j - 6) * W / 2, H, W);
            }
            suona(0);
            ritardo(1);
        }
        const auto g = static_cast<size_t>(p);
        for (size_t s = 1; s <= 12; ++s) Carte_In_Mano[g][s] = m.carte_in_mano[g][s];
        // This ORs into the existing map, which gioco_imposta clears before each hand.
        Mappa_Semi.imposta(p, Mappa_Semi.carte(p) | m.mappa[g]);
        OrdMieCarte(p, 12);
        k += 12;
        if (pacchetto < 3 && (p == 1 || p == 2)) ritardo(2);
        p = prossimo_giocatore(p);
    }
    for (int t = 1; t <= 4; ++t) {
        superficie.incolla(dorsov.img, Centro_X - W + (t - 1) * W / 2, 100, W, H);
        ritardo(1);
    }
    dorsov.Visible = false;
    ritardo(2);
    Turno = Di_Mano = m.turno;
}

// Only player 1's sorted cards are laid out again. Empty slots (0) are skipped, so a partly played
// hand still lines up.
void Tavolo::OrdMieCarte(int giocatore, int n) {
    Blocco = 100;
    auto& mano = Carte_In_Mano[giocatore];
    regole::ordina_mano(mano, n);
    if (giocatore != 1) return;
    for (int i = 1; i <= n; ++i) {
        const int c = mano[i];
        if (c < 1 || c > NUM_CARTE) continue;
        in_primo_piano(carta[c]);
        carta[c].Left = Centro_X + (i - 7) * Larghezza_Carta / 2;
        carta[c].Top = 2 * Centro_Y - Altezza_Carta - 20;
    }
    ritardo(1);
}

// Rebuilds every player's holding map from the hand slots alone, ignoring empty ones.
void Tavolo::ricostruisci_mappe() {
    Mappa_Semi.azzera();
    for (int p = 1; p <= 3; ++p)
        for (int s = 1; s <= 12; ++s) {
            const int c = Carte_In_Mano[p][s];
            if (c >= 1 && c <= NUM_CARTE) Mappa_Semi.segna(p, c);
        }
}

}  // namespace velastro
