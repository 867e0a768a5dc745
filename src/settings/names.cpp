// The names panel: the three player names, edited before the first dealer draw of a run.
#include "settings/settings_file.h"
#include "table/tavolo.h"

namespace velastro {

void Tavolo::personalize_players_Click() {
    Pulisci_Tavolo();
    voce("menu_replay")->Enabled = false;
    Fase = FASE_FERMA;
    voce("HelpOL", 1)->Enabled = false;
    cornice.Visible = false;
    Aggiorna_Animazione();
    const double h = cornice.Height;
    superficie.riempi(0, 0, 158, 20, colore::GIALLO_CHIARO);
    superficie.ForeColor = colore::NERO;
    superficie.FontSize = 8;
    superficie.CurrentX = 0;
    superficie.CurrentY = 5;
    superficie.scrivi("  Nomi dei giocatori");
    superficie.riquadro(0, 20, 158, h + 8, colore::GIALLO);
    for (int i = 1; i <= 3; ++i) {
        TextBox& box = TxtPlayer[i];
        box.Left = 74;
        box.Top = 32 + (i - 1) * TxtPlayer[1].Height;
        box.Visible = true;
        box.Enabled = true;
        box.sola_lettura = false;
        box.Text = Nome_Giocatore[i];
        superficie.ForeColor = colore::BIANCO;
        superficie.CurrentX = 5;
        superficie.CurrentY = box.Top + 1;
        superficie.scrivi(i == 1 ? "Player1 (you)" : "Player" + std::to_string(i));
    }
    cmdOK.Left = 74;
    cmdOK.Top = TxtPlayer[3].Top + TxtPlayer[3].Height + 5;
    cmdOK.Visible = true;
}

bool Tavolo::nome_accettabile(const std::string& testo) const {
    // A seat needs a name to show and the messages one to join: empty or all blanks (the
    // no-break space too) is refused like any name the file could not keep.
    bool solo_blank = true;
    for (size_t i = 0; i < testo.size() && solo_blank; ++i) {
        if (testo[i] == ' ') continue;
        if (testo.compare(i, 2, "\xc2\xa0") == 0) {
            ++i;
            continue;
        }
        solo_blank = false;
    }
    return !solo_blank && nome_valido(testo);
}

void Tavolo::nome_Change(int i, const std::string& testo) {
    if (i < 1 || i > 3 || Fase != FASE_FERMA) return;
    // A name the settings file could not keep as typed is refused as it is typed.
    if (!nome_accettabile(testo)) return;
    TxtPlayer[i].Text = testo;
    Nome_Giocatore[i] = testo;
}

void Tavolo::cmdOK_MouseDown() {
    if (!voce("personalize_players")->Enabled || Fase != FASE_FERMA) return;
    in_primo_piano(cmdOK);
    Set_Write();
    for (int i = 1; i <= 3; ++i) {
        TxtPlayer[i].Visible = false;
        TxtPlayer[i].sola_lettura = true;
        TxtPlayer[i].Text.clear();
    }
    cmdOK.Visible = false;
    Pulisci_Tavolo();
    Fase = FASE_CARTARO;
    voce("menu_replay")->Enabled = true;
    voce("HelpOL", 1)->Enabled = true;
    if (voce("HelpOL", 1)->Checked) cornice.Visible = true;
    Aggiorna_Animazione();
    Posiziona_Players();
}

}  // namespace velastro
