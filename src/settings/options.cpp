// The options as the menus set them, and the settings file as the game reads and writes it.
#include <cstdio>

#include "settings/settings_file.h"
#include "table/tavolo.h"

namespace velastro {

namespace {
// The values the settings file keeps, as the table holds them; the deal is given apart because
// reading starts from the current deck and writing saves the deal as dealt, with its dealer.
DatiImpostazioni dati_di(const Tavolo& t, const std::array<int16_t, 41>& mazzo, int cartaro) {
    DatiImpostazioni d;
    d.Velocita = t.Velocita;
    d.Fruscio = t.Fruscio;
    d.Musica = t.Musica;
    d.Help_In_Linea = t.Help_In_Linea;
    d.Nome_Giocatore = t.Nome_Giocatore;
    d.Opzione_Solo = t.Opzione_Solo;
    d.Opzione_Solissimo = t.Opzione_Solissimo;
    d.Mazzo = mazzo;
    d.Cartaro = cartaro;
    return d;
}
}  // namespace

void Tavolo::Set_Read() {
    DatiImpostazioni d = dati_di(*this, Mazzo, Cartaro);
    // Until the player's own file exists, the installed defaults are read in its place; the
    // first change or deal then writes the player's file.
    std::filesystem::path origine = file_impostazioni;
    std::error_code ec;
    if (!std::filesystem::exists(file_impostazioni, ec) && !cartella_risorse.empty() &&
        std::filesystem::is_regular_file(cartella_risorse / "config.qvz", ec))
        origine = cartella_risorse / "config.qvz";
    const EsitoLettura esito = velastro::Set_Read(origine, d);
    Velocita = d.Velocita;
    Fruscio = d.Fruscio;
    Musica = d.Musica;
    Help_In_Linea = d.Help_In_Linea;
    Nome_Giocatore = d.Nome_Giocatore;
    Opzione_Solo = d.Opzione_Solo;
    Opzione_Solissimo = d.Opzione_Solissimo;
    Mazzo = d.Mazzo;
    Cartaro = d.Cartaro;
    Mano_Salvata = esito.Mano_Salvata;
    // The deal read is the saved deal until a new deal replaces it: every write before then
    // (an option, the names panel) keeps it in the file.
    Mazzo_Distribuito = d.Mazzo;
    Cartaro_Distribuito = d.Cartaro;
}

// For a replay only the saved deal and its dealer come from the file. The options and names
// are the session's own, saved as each is changed: a file removed, cut short or scribbled over
// between hands must neither undo the person's choices nor leave the menus showing values other
// than those in play. A value the file has lost keeps the deal the game saved last.
bool Tavolo::leggi_mano_salvata(std::array<int16_t, 41>& mazzo, int& cartaro) {
    DatiImpostazioni d;
    d.Mazzo = Mazzo_Distribuito;
    d.Cartaro = Cartaro_Distribuito;
    const EsitoLettura esito = velastro::Set_Read(file_impostazioni, d);
    Mano_Salvata = esito.Mano_Salvata;
    mazzo = d.Mazzo;
    cartaro = d.Cartaro;
    // Only a whole deck with its dealer can be dealt again.
    return Mano_Salvata && mazzo_completo(mazzo) && cartaro >= 1 && cartaro <= 3;
}

void Tavolo::Set_Write() {
    // The file keeps the deal as it was dealt, never the talon after an exchange, and its own
    // dealer, never the next hand's before that hand is dealt.
    const DatiImpostazioni d = dati_di(*this, Mazzo_Distribuito, Cartaro_Distribuito);
    std::string errore;
    if (!velastro::Set_Write(file_impostazioni, d, &errore, impostazioni_durevoli)) {
        if (errore != errore_impostazioni) std::fprintf(stderr, "velastro: %s\n", errore.c_str());
        errore_impostazioni = errore;
    } else {
        errore_impostazioni.clear();
    }
}

void Tavolo::opzioni_ai_menu() {
    Fattore_Velocita = static_cast<float>(Velocita * 10);
    for (int i = 1; i <= 3; ++i) voce("velocità_gioco", i)->Checked = i == Velocita;
    if (rapida_in_uso()) {
        Fattore_Velocita = FATTORE_RAPIDA;
        voce("velocità_gioco", 3)->Checked = false;
    }
    voce("velocità_gioco", 4)->Checked = rapida_in_uso();
    voce("affretta_col_clic")->Checked = affretta_col_clic;
    voce("canzoni", 1)->Checked = Musica != 0;
    Stato_Musica = false;
    for (int i = 0; i <= 1; ++i) voce("menu_card_rustle", i)->Checked = i == Fruscio;
    for (int i = 1; i <= 2; ++i) {
        voce("HelpOL", i)->Checked = i == Help_In_Linea;
        voce("menu_solo", i)->Checked = i == Opzione_Solo;
        voce("menu_solissimo", i)->Checked = i == Opzione_Solissimo;
    }
    Solo_Di_Mano = Opzione_Solo == 1;
    Solissimo_Di_Mano = Opzione_Solissimo == 1;
}

void Tavolo::velocita_Click(int i) {
    for (int k = 1; k <= 4; ++k) voce("velocità_gioco", k)->Checked = false;
    if (i == 4) {
        // "Rapida": config.qvz keeps "Alta", the second file says Rapida.
        Fattore_Velocita = FATTORE_RAPIDA;
        voce("velocità_gioco", 4)->Checked = true;
        Velocita = 3;
        velocita_rapida = true;
        Set_Write();
        scrivi_opzioni_estese();
        return;
    }
    Fattore_Velocita = static_cast<float>(i * 10);
    voce("velocità_gioco", i)->Checked = true;
    Velocita = i;
    Set_Write();
    if (velocita_rapida) {
        velocita_rapida = false;
        scrivi_opzioni_estese();
    }
}

void Tavolo::HelpOL_Click(int i) {
    voce("HelpOL", 1)->Checked = voce("HelpOL", 2)->Checked = false;
    voce("HelpOL", i)->Checked = true;
    cornice.Visible = false;
    Help_In_Linea = 2;
    if (i == 1) {
        cornice.Visible = true;
        Help_In_Linea = 1;
    }
    Set_Write();
    Aggiorna_Animazione();
}

namespace {
// A "Scelta prima mano" item: the option, its check marks and whether the declarer leads.
void prima_mano(Tavolo& t, const char* menu, int i, int& opzione, bool& di_mano) {
    opzione = i;
    t.voce(menu, 1)->Checked = t.voce(menu, 2)->Checked = false;
    di_mano = i == 1;
    t.voce(menu, i)->Checked = true;
    t.Set_Write();
}
}  // namespace

void Tavolo::solo_Click(int i) { prima_mano(*this, "menu_solo", i, Opzione_Solo, Solo_Di_Mano); }

void Tavolo::solissimo_Click(int i) { prima_mano(*this, "menu_solissimo", i, Opzione_Solissimo, Solissimo_Di_Mano); }

void Tavolo::card_rustle_Click(int i) {
    Fruscio = i;
    voce("menu_card_rustle", 0)->Checked = voce("menu_card_rustle", 1)->Checked = false;
    voce("menu_card_rustle", i)->Checked = true;
    Set_Write();
    if (i == 1 && audio && !audio->effetti_aperti()) Apri_suono("complessivo");
}

void Tavolo::menu_quit_Click() {
    chiudi_dispositivi();
    throw Uscita{};
}

}  // namespace velastro
