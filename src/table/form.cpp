// The table window's controls, its start-up and its first activation.
#include <cmath>
#include <limits>

#include "table/tavolo.h"

namespace velastro {

namespace {
// Natural sizes in screen pixels at the design width, turned into table units.
constexpr double u(double px) { return px / PX; }

// Sets only the name and the size, turning design pixels into table units through u (pixels
// divided by PX = 1.6). A card of 68 x 123 pixels becomes 42.5 x 76.875 units. The position is
// left to the caller.
void dimensiona(Controllo& c, const std::string& nome, double w_px, double h_px) {
    c.nome = nome;
    c.Width = u(w_px);
    c.Height = u(h_px);
}

// The first deadline is the interval itself, counted from zero on the driver's clock. So Timer1
// first fires at 124 ms, and Timer2, with interval 0, is due at once as soon as it is enabled.
void timer(Timer& t, const char* nome, int intervallo, bool acceso, void (Tavolo::*tick)()) {
    t.nome = nome;
    t.Interval = intervallo;
    t.Enabled = acceso;
    t.scadenza = intervallo;
    t.tick = tick;
}
}  // namespace

// Only builds the controls and then the menus. Options, sounds and the layout are handled later,
// in Form_Load and Form_Activate.
Tavolo::Tavolo() {
    crea_controlli();
    crea_menu();
}

void Tavolo::crea_controlli() {
    // The loop includes NUM_CARTE, so there are NUM_CARTE + 1 cards. carta[0] shows no picture,
    // and cards 1..NUM_CARTE show their own card code. Every card starts parked out of play.
    for (int i = 0; i <= NUM_CARTE; ++i) {
        dimensiona(carta[i], "carta", 68, 123);
        carta[i].indice = i;
        carta[i].img = i ? Immagine{Immagine::Carta, i} : Immagine{};
        parcheggia(carta[i]);
    }
    // dorsov is not parked here, because layout_iniziale centres it on the table. The horizontal
    // back swaps the card's width and height and starts parked.
    dimensiona(dorsov, "dorsov", 68, 123);
    dorsov.img = {Immagine::DorsoV, 0};
    dimensiona(dorsoo, "dorsoo", 123, 68);
    dorsoo.img = {Immagine::DorsoO, 0};
    parcheggia(dorsoo);
    dimensiona(Tabella, "Tabella", 75, 78);
    Tabella.img = {Immagine::Tabella, 0};
    Tabella.Visible = false;
    dimensiona(cornice, "cornice", 238, 139);
    cornice.img = {Immagine::Cornice, 0};
    dimensiona(cornice_abbinamenti, "cornice_abbinamenti", 238, 139);
    cornice_abbinamenti.img = {Immagine::CorniceAbbinamenti, 0};
    dimensiona(cornice_score, "cornice_score", 316, 139);
    cornice_score.img = {Immagine::CorniceScore, 0};
    dimensiona(DateTime, "DateTime", 238, 139);
    DateTime.img = {Immagine::DateTime, 0};
    dimensiona(testo, "testo", 238, 139);
    testo.img = {Immagine::Testo, 0};
    // The five panel pictures start hidden.
    for (Picture* p : {&cornice, &cornice_abbinamenti, &cornice_score, &DateTime, &testo}) p->Visible = false;
    // The frames are numbered 1..13, and index 0 of the array is not set up. Each frame's picture
    // index matches its array index.
    for (int i = 1; i <= 13; ++i) {
        dimensiona(Ondrina[i], "Ondrina", 67, 139);
        Ondrina[i].indice = i;
        Ondrina[i].img = {Immagine::Ondrina, i};
        Ondrina[i].Visible = false;
    }
    dimensiona(LblOK, "LblOK", 95, 14);
    LblOK.Caption = "OK";
    LblOK.Visible = false;
    dimensiona(cmdOK, "cmdOK", 96, 16);
    cmdOK.Caption = "OK";
    cmdOK.ToolTip = "Confermi i nomi?";
    cmdOK.Visible = false;
    // The three name boxes accept at most 9 characters each and start hidden.
    for (int i = 1; i <= 3; ++i) {
        dimensiona(TxtPlayer[i], "TxtPlayer", 96, 24);
        TxtPlayer[i].indice = i;
        TxtPlayer[i].MaxLength = 9;
        TxtPlayer[i].centrato = true;
        TxtPlayer[i].Visible = false;
    }
    dimensiona(HOL, "HOL", 218, 120);
    HOL.multiline = true;
    HOL.BackColor = colore::BLU;
    // Runs only through imposta, and only when the text really changes. An empty box turns blue
    // and a filled one white. Each change is logged as a "message" event carrying the new text.
    HOL.cambiato = [this] {
        HOL.BackColor = HOL.Text.empty() ? colore::BLU : colore::BIANCO;
        log(Evento("message").s("text", HOL.Text));
    };
    dimensiona(Text2, "Text2", 480, 400);
    Text2.multiline = true;
    Text2.Visible = false;
    Text2.Text = testo_regole();
    dimensiona(Text4, "Text4", 241, 131);
    Text4.multiline = true;
    Text4.centrato = true;
    Text4.FontSize = 7.8;
    Text4.Visible = false;
    for (int i = 1; i <= 3; ++i) {
        dimensiona(txtAbb[i], "txtAbb", 218, 40);
        txtAbb[i].indice = i;
        txtAbb[i].multiline = true;
        txtAbb[i].centrato = true;
        txtAbb[i].BackColor = colore::BLU;
        // All three boxes share one rule. Any change hides the about box and recolours all three
        // together: they turn white when any box holds text and blue only when all three are
        // empty. For example, writing into txtAbb[2] alone turns all three white.
        txtAbb[i].cambiato = [this] {
            Text4.Visible = false;
            bool pieno = !txtAbb[1].Text.empty() || !txtAbb[2].Text.empty() || !txtAbb[3].Text.empty();
            for (int k = 1; k <= 3; ++k) txtAbb[k].BackColor = pieno ? colore::BIANCO : colore::BLU;
        };
    }
    // Each of the three rows keeps its own ink colour.
    txtAbb[1].ForeColor = colore::BLU;
    txtAbb[2].ForeColor = colore::ROSSO;
    txtAbb[3].ForeColor = colore::NERO;
    // Row 1 is a fixed, disabled heading. Rows 2..4 are the ones layout_iniziale empties.
    for (int i = 1; i <= 4; ++i) {
        dimensiona(txtScore[i], "txtScore", 296, 30);
        txtScore[i].indice = i;
        txtScore[i].BackColor = colore::BLU;
        txtScore[i].ForeColor = colore::NERO;
    }
    txtScore[1].Text = "TOTALI  PARTITA";
    txtScore[1].centrato = true;
    txtScore[1].Enabled = false;
    dimensiona(TxtOrologio, "TxtOrologio", 219, 31);
    dimensiona(txtData, "txtData", 219, 31);
    dimensiona(txtGioco, "txtGioco", 219, 31);
    dimensiona(txtTime, "txtTime", 219, 31);
    TxtOrologio.BackColor = txtData.BackColor = colore::ARGENTO;
    txtGioco.BackColor = txtTime.BackColor = colore::GRIGIO_CHIARO;
    txtGioco.Text = "stai giocando da\n";
    for (TextBox* t : {&TxtOrologio, &txtData, &txtGioco, &txtTime}) t->centrato = true;
    // The entry order matters: decidi turns a declaration code into an entry index by subtracting
    // 1. The sizes here are set directly in table units, not through u.
    List1.nome = "List1";
    List1.voci = {"Passo", "Buono", "Chiamo", "Solo", "Solissimo"};
    List1.Width = 60;
    List1.Height = 50;
    List2.nome = "List2";
    List2.voci = {"None", "Volo", "Busso", "Striscio"};
    List2.Width = 60;
    List2.Height = 40;
    // Both lists start parked. decidi reads a parked List1 as "no declaration awaited" and a
    // parked List2 as "no signal awaited".
    List1.Left = List2.Left = PARCHEGGIO;
    List1.Top = List2.Top = PARCHEGGIO;

    // Timer1 (124 ms) and Timer4 (1 s) run from the start. Timer3 stays off until Form_Load
    // enables it. Timer2 has interval 0 and starts off. The four slide timers tick every 1 ms once
    // enabled.
    timer(Timer1, "Timer1", 124, true, &Tavolo::Timer1_Timer);
    timer(Timer2, "Timer2", 0, false, &Tavolo::Timer2_Timer);
    timer(Timer3, "Timer3", 1000, false, &Tavolo::Timer3_Timer);
    timer(Timer4, "Timer4", 1000, true, &Tavolo::Timer4_Timer);
    timer(EOcarta, "EOcarta", 1, false, &Tavolo::EOcarta_Timer);
    timer(NScarta, "NScarta", 1, false, &Tavolo::NScarta_Timer);
    timer(EOdorsov, "EOdorsov", 1, false, &Tavolo::EOdorsov_Timer);
    timer(NSdorsov, "NSdorsov", 1, false, &Tavolo::NSdorsov_Timer);
}

// Returns pointers into this Tavolo, so they are valid only while it lives. The cards come first,
// including carta[0], then the single controls, then the arrays in index order.
std::vector<Controllo*> Tavolo::controlli() {
    std::vector<Controllo*> v;
    for (int i = 0; i <= NUM_CARTE; ++i) v.push_back(&carta[i]);
    for (Controllo* c : std::initializer_list<Controllo*>{&dorsov, &Tabella, &cornice, &cornice_abbinamenti,
                                                          &cornice_score, &DateTime, &testo, &LblOK, &cmdOK, &HOL,
                                                          &Text2, &Text4, &TxtOrologio, &txtData, &txtGioco,
                                                          &txtTime, &List1, &List2})
        v.push_back(c);
    for (int i = 1; i <= 13; ++i) v.push_back(&Ondrina[i]);
    for (int i = 1; i <= 3; ++i) v.push_back(&TxtPlayer[i]);
    for (int i = 1; i <= 3; ++i) v.push_back(&txtAbb[i]);
    for (int i = 1; i <= 4; ++i) v.push_back(&txtScore[i]);
    return v;
}

std::vector<Timer*> Tavolo::timers() {
    return {&Timer1, &Timer2, &Timer3, &Timer4, &EOcarta, &NScarta, &EOdorsov, &NSdorsov};
}

// Messaggio starts with an empty entry so that the texts can be picked by number from 1. The
// options and memories are read before opzioni_ai_menu mirrors them in the menus. Sound effects
// are closed again when Fruscio is 0.
void Tavolo::Form_Load() {
    Dir_X = {0, 0, 1, -1};
    Dir_Y = {0, 1, 0, 0};
    List1.Left = PARCHEGGIO;
    // Name boxes 2 and 3 share box 1's properties (set in crea_controlli).
    Suono_Pos = {0, 160, 2320, 2500, 3180, 4000};
    Messaggio = {"",
                 " Scelta del Cartaro - Clicca sul mazzo OPPURE Ripeti ultima mano (menu Partita)",
                 " prende il Monte per scambiare eventualmente carte utili",
                 std::string(" Seleziona le carte che vuoi scambiare, una coppia per volta: clicca prima su una "
                             "carta del Monte, poi su una delle carte in mano.") +
                     " OK terminare.",
                 " Nessuno ha la carta chiamata. E' nel Monte",
                 " sta scegliendo le carte prelevandole dal Monte",
                 " restituisce una carta in cambio di quella ceduta da ",
                 " Ora puoi giocare una carta",
                 " inizia la mano.",
                 " Il numero di carte da scambiare deve essere uguale",
                 " Si sta giocando la ",
                 " Ripetizione dell'ultima mano. Il Cartaro è ",
                 " vince la mano",
                 " CAPPOTTO",
                 " vince la partita",
                 " La partita si chiude in parità. Occorre continuare",
                 "Puoi continuare la partita o ripetere l'ultima mano (Menù Partita)"};
    voce("menu_NewGame")->Enabled = false;
    Set_Read();
    leggi_opzioni_estese();
    leggi_ricordi();
    opzioni_ai_menu();
    apri_musica_all_avvio();
    Apri_suono("complessivo");
    if (Fruscio == 0 && audio) audio->chiudi_effetti();
    // The session start is taken on the driver's clock, right before the clock timers run. Calling
    // both ticks directly fills the clock panel at once instead of one second later.
    Inizio_Sessione = driver->adesso();
    abilita(Timer3, true);
    Timer3_Timer();
    Timer4_Timer();
}

// Must run after the constructor, because it takes the card size from dorsov: 42.5 x 76.875 units.
// The panels are laid side by side at Top 4. With wc = 148.75 and ws = 197.5, they start at x = 0,
// 148.75, 297.5, 495 and 643.75, and the last one ends at 792.5, inside the 800-unit width.
void Tavolo::layout_iniziale() {
    Centro_X = static_cast<float>(larghezza_tavolo / 2);
    Centro_Y = static_cast<float>(altezza_tavolo / 2);
    Larghezza_Carta = static_cast<float>(dorsov.Width);
    Altezza_Carta = static_cast<float>(dorsov.Height);
    List2.Left = PARCHEGGIO;
    for (int i = 1; i <= NUM_CARTE; ++i) parcheggia(carta[i]);
    dorsov.Left = Centro_X - Larghezza_Carta / 2;
    dorsov.Top = Centro_Y - Altezza_Carta / 2;
    for (Controllo* c : std::initializer_list<Controllo*>{&Text4, &Text2, &cornice}) {
        c->Left = 0;
        c->Top = 4;
    }
    const double wc = cornice.Width, ws = cornice_score.Width;
    cornice_abbinamenti.Left = wc;
    cornice_score.Left = 2 * wc;
    DateTime.Left = 2 * wc + ws;
    testo.Left = 3 * wc + ws;
    for (Picture* p : {&cornice_abbinamenti, &cornice_score, &DateTime, &testo}) p->Top = 4;
    // The rows inside the panels.
    HOL.Left = cornice.Left + u(10);
    HOL.Top = cornice.Top + u(10);
    for (int i = 1; i <= 3; ++i) {
        txtAbb[i].Left = cornice_abbinamenti.Left + u(10);
        txtAbb[i].Top = cornice_abbinamenti.Top + u(10 + 40 * (i - 1));
    }
    for (int i = 1; i <= 4; ++i) {
        txtScore[i].Left = cornice_score.Left + u(10);
        txtScore[i].Top = cornice_score.Top + u(10 + 30 * (i - 1));
    }
    TextBox* orologio[] = {&TxtOrologio, &txtData, &txtGioco, &txtTime};
    for (int i = 0; i < 4; ++i) {
        orologio[i]->Left = DateTime.Left + u(9.5);
        orologio[i]->Top = DateTime.Top + u(10 + 30 * i);
    }
    // imposta does nothing to a box that is already empty. Row 1 keeps its heading.
    for (int i = 2; i <= 4; ++i) txtScore[i].imposta("");
}

// The layout has to come first. One pump lets the driver show it before the notices and the game
// itself start.
void Tavolo::Form_Activate() {
    layout_iniziale();
    pompa();
    mostra_avvisi_ricordi();
    Main();
}

// Clears the display list, then repaints the whole table green. A yellow line is drawn 8 units
// below the panels' height: 139 / 1.6 + 8 = 94.875, which is 4 units under their bottom edge.
void Tavolo::Pulisci_Tavolo() {
    superficie.pulisci();
    superficie.riempi(0, 0, larghezza_tavolo, altezza_tavolo, colore::TAVOLO);
    const double h = cornice.Height;
    superficie.linea(0, h + 8, 2 * Centro_X, h + 8, colore::GIALLO);
}

// Player 1's name sits at the bottom, level with the centred deck's left edge and 14 units above
// the bottom edge. A name is white while it is that player's turn and green otherwise.
void Tavolo::Posiziona_Players() {
    superficie.FontSize = 8;
    auto colore_di = [this](int p) { return Turno == p ? colore::BIANCO : colore::VERDE; };
    superficie.CurrentX = Centro_X - Larghezza_Carta / 2;
    superficie.CurrentY = 2 * Centro_Y - 14;
    superficie.ForeColor = colore_di(1);
    superficie.scrivi(Nome_Giocatore[1]);
    // The side players' names run downwards, one character under the other.
    auto verticale = [this, &colore_di](int p, double x) {
        superficie.ForeColor = colore_di(p);
        const std::string& nome = Nome_Giocatore[p];
        int k = 0;
        for (size_t i = 0; i < nome.size();) {
            size_t len = 1;
            unsigned char c = static_cast<unsigned char>(nome[i]);
            if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
            ++k;
            superficie.CurrentX = x;
            superficie.CurrentY = Centro_Y - 50 + (superficie.FontSize + 5) * k;
            superficie.scrivi(nome.substr(i, len));
            i += len;
        }
    };
    // Player 2 goes 15 units from the right edge, and player 3 goes 10 units from the left.
    verticale(2, 2 * Centro_X - 15);
    verticale(3, 10);
}

}  // namespace velastro
