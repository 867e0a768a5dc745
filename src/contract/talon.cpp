// The talon stage: the declarer of "Solo" or "Chiamo" takes the four talon cards, exchanges any
// of them for as many cards of its hand and puts four back; at the end of the hand the winner
// of the last trick takes the talon, which is only shown face up.
#include <algorithm>
#include <vector>

#include "ai/decisioni.h"
#include "table/tavolo.h"

namespace velastro {

void Tavolo::Prendo_Monte() {
    const bool fine_mano = Carte_Giocate == 36;
    const std::array<int16_t, 41> mazzo_prima = Mazzo;
    if (!fine_mano) messaggio(Nome_Giocatore[Dichiarante] + Messaggio[2]);
    raccolgo_monte();
    const int T = fine_mano ? Turno : Dichiarante;
    if (T == 1) {
        porto_monte_all_umano();
        stendo_monte_umano();
        // At the end of the hand the trick loop parks the four pictures after its pause.
        if (fine_mano) return;
        scambio_umano();
    } else {
        porto_monte_a(T);
        Scopro_Monte();
        ritardo(8);
        if (fine_mano) return;
        scambio_computer();
    }
    registra_scambio(mazzo_prima);
    if (Detentore_Chiamata != 0) restituisco_carta();
}

void Tavolo::registra_scambio(const std::array<int16_t, 41>& mazzo_prima) {
    std::vector<int> prima(mazzo_prima.begin() + 37, mazzo_prima.end());
    std::vector<int> dopo(Mazzo.begin() + 37, Mazzo.end());
    std::sort(prima.begin(), prima.end());
    std::sort(dopo.begin(), dopo.end());
    std::vector<int> prese, date;
    std::set_difference(prima.begin(), prima.end(), dopo.begin(), dopo.end(), std::back_inserter(prese));
    std::set_difference(dopo.begin(), dopo.end(), prima.begin(), prima.end(), std::back_inserter(date));
    log(Evento("exchange").n("player", Dichiarante).v("taken", prese).v("given", date));
}

void Tavolo::scambio_computer() {
    const int D = Dichiarante;
    const float W = Larghezza_Carta, H = Altezza_Carta;
    const double xT = D == 3 ? H + 30 : 2 * Centro_X - 2 * H - 30;
    // With the talon in the hand the column shows the hand plus four backs.
    const int colonna = Detentore_Chiamata != 0 ? 17 : 16;

    Ricopro_Monte();
    messaggio(Nome_Giocatore[D] + Messaggio[5]);
    Raggruppo_Monte();
    Cancella_Dorsoo(D, colonna);
    cancella(xT, Centro_Y - W / 1.5 - 1, xT + H, Centro_Y + 3.5 * W / 1.5);

    // The declarer's choice, then the exchange applied to its hand, the talon and its holding map.
    const regole::Azione scambio = ai::scambio(vista(D), sorte());
    regole::Mano m = modello(regole::Fase::Scambio);
    regole::scambia(m, scambio);
    storia.azioni.push_back(scambio);
    for (size_t s = 0; s < regole::SLOT_MANO; ++s) Carte_In_Mano[D][s] = m.carte_in_mano[static_cast<size_t>(D)][s];
    for (size_t i = 0; i < 4; ++i) Mazzo[regole::POSIZIONE_MONTE + i] = m.monte[i];
    for (int p = 1; p <= 3; ++p) Mappa_Semi.imposta(p, m.mappa[static_cast<size_t>(p)]);

    // The put-back show: four backs leave the column one by one for the talon area. The slots
    // drawn are for the show only, not the cards put back.
    ritardo(2);
    semina_dall_orologio();
    for (int i = 1; i <= 4; ++i) {
        int r = 0;
        for (int tentativo = 0; tentativo < 10000; ++tentativo) {
            const int s = static_cast<int>(caso.uniforme() * 12 + 1);
            if (Carte_In_Mano[D][s] <= GIOCATA) {
                r = s;
                break;
            }
        }
        for (int s = 1; s <= 12 && r == 0; ++s)
            if (Carte_In_Mano[D][s] <= GIOCATA) r = s;
        if (r != 0) Carte_In_Mano[D][r] += GIOCATA;
        Cancella_Dorsoo(D, colonna);
        pompa();
        superficie.incolla(dorsoo.img, xT, Centro_Y + (i - 2) * W / 1.5, H, W);
        suona(0);
        ritardo(2);
    }
    for (int s = 1; s <= 13; ++s)
        if (Carte_In_Mano[D][s] > GIOCATA) Carte_In_Mano[D][s] -= GIOCATA;
    ritardo(4);
    Cancella_Dorsoo(D, Detentore_Chiamata != 0 ? 13 : 12);
    messaggio("");
    ritardo(4);
    Riporto_Monte();
    ritardo(4);
}

void Tavolo::scambio_umano() {
    messaggio(Messaggio[3]);
    LblOK.Visible = true;
    in_primo_piano(LblOK);
    Fase = FASE_SCAMBIO;
    Blocco = 0;
    OK_Scelto = false;
    while (!OK_Scelto) pompa(Attesa::Scambio);
    Fase = FASE_NIENTE;
    LblOK.Visible = false;
    ritardo(5);
    Riporto_Monte();
    ritardo(5);
}

void Tavolo::LblOK_Click() {
    // Only the label on show (during the exchange) can be clicked.
    if (!LblOK.Visible) return;
    const int n = Detentore_Chiamata != 0 ? 13 : 12;
    // The marks make the exchange: the marked talon cards in the order of their positions, each
    // for the next marked card of the hand in slot order.
    std::array<int, 4> dal_monte{};
    int nel_monte = 0, in_mano = 0;
    for (int i = 37; i <= 40; ++i) {
        const int c = Mazzo[i];
        if (c >= 1 && c <= NUM_CARTE && carta[c].incorniciata) dal_monte[static_cast<size_t>(nel_monte++)] = c;
    }
    regole::Azione scambio = regole::Azione::scambia();
    for (int s = 1; s <= n; ++s) {
        const int c = Carte_In_Mano[1][s];
        if (c < 1 || c > NUM_CARTE || !carta[c].incorniciata) continue;
        if (in_mano < nel_monte) scambio.coppia(dal_monte[static_cast<size_t>(in_mano)], c);
        ++in_mano;
    }
    if (nel_monte != in_mano) {
        bip();
        messaggio(Messaggio[9]);
        return;
    }
    scambio_della_persona(scambio);
}

void Tavolo::scambio_della_persona(const regole::Azione& scambio) {
    // A mark on a picture outside the talon and the hand (a stray click) goes too.
    for (int c = 1; c <= NUM_CARTE; ++c) carta[c].incorniciata = false;
    storia.azioni.push_back(scambio);
    if (scambio.coppie > 0) {
        // The rules exchange the cards and lay the hand out again; the table shows the talon
        // row with the cards put in it and the hand in its new order.
        regole::Mano m = modello(regole::Fase::Scambio);
        regole::scambia(m, scambio);
        for (size_t s = 0; s < regole::SLOT_MANO; ++s) Carte_In_Mano[1][s] = m.carte_in_mano[1][s];
        for (size_t i = 0; i < 4; ++i) Mazzo[regole::POSIZIONE_MONTE + i] = m.monte[i];
        stendo_monte_umano();
        OrdMieCarte(1, Detentore_Chiamata != 0 ? 13 : 12);
    }
    OK_Scelto = true;
}

}  // namespace velastro
