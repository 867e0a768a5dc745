// The menu bar: captions, names, check marks and enabled states, and where each choice goes.
#include <stdexcept>

#include "table/tavolo.h"

namespace velastro {

// Builds every item into voci_menu, which owns them, and links them by raw pointers: each parent
// lists its children in figli, and barra_menu lists the top level. It must run before voce() or
// scegli_menu() can find anything.
void Tavolo::crea_menu() {
    // Each item lives on the heap under a unique_ptr, so the returned pointer stays valid as the
    // vector grows. The entries of one choice share a name and differ by indice; an item with no
    // siblings keeps indice 0.
    auto nuova = [this](const std::string& nome, const std::string& caption, int indice = 0) {
        voci_menu.push_back(std::make_unique<VoceMenu>());
        VoceMenu* v = voci_menu.back().get();
        v->nome = nome;
        v->Caption = caption;
        v->indice = indice;
        return v;
    };
    VoceMenu* partita = nuova("menu_game", "&Partita");
    partita->figli = {nuova("menu_replay", "Ripeti ultima mano"), nuova("menu_NewGame", "Nuova partita"),
                      nuova("continue", "Continua")};
    // Comforts come after the game's own items.
    auto comodita = [&nuova](const std::string& nome, const std::string& caption, int indice = 0) {
        // The same as nuova, but the item is flagged estensione.
        VoceMenu* v = nuova(nome, caption, indice);
        v->estensione = true;
        return v;
    };
    VoceMenu* riprendi = comodita("menu_riprendi", "Riprendi la partita");
    riprendi->separatore_prima = true;
    riprendi->Enabled = false;  // until a match in progress has been found at start-up
    partita->figli.push_back(riprendi);
    partita->figli.push_back(comodita("menu_statistiche", "Statistiche"));
    VoceMenu* regole = nuova("menu_rules", "&Regole di gioco");
    VoceMenu* opzioni = nuova("menu_opzioni", "&Opzioni");
    VoceMenu* velocita = nuova("game_rate", "&Velocità di gioco");
    // The four speeds share one name with indice 1..4. So cerca_voce("velocità_gioco", 4) finds
    // Rapida, and scegli_menu passes 4 to velocita_Click.
    velocita->figli = {nuova("velocità_gioco", "Bassa", 1), nuova("velocità_gioco", "Media", 2),
                       nuova("velocità_gioco", "Alta", 3), comodita("velocità_gioco", "Rapida", 4)};
    VoceMenu* affretta = comodita("affretta_col_clic", "Un clic sul tavolo affretta il gioco");
    affretta->separatore_prima = true;
    velocita->figli.push_back(affretta);
    VoceMenu* help = nuova("menu_help", "&Help in linea");
    help->figli = {nuova("HelpOL", "Si", 1), nuova("HelpOL", "No", 2)};
    VoceMenu* nomi = nuova("personalize_players", "&Nomi dei giocatori");
    VoceMenu* prima = nuova("munu_prima_mano", "&Scelta prima mano");
    VoceMenu* solo = nuova("menu_solo_primo", "&Solo");
    solo->figli = {nuova("menu_solo", "Si", 1), nuova("menu_solo", "No", 2)};
    VoceMenu* solissimo = nuova("menu_solissimo_primo", "&Solissimo");
    solissimo->figli = {nuova("menu_solissimo", "Si", 1), nuova("menu_solissimo", "No", 2)};
    prima->figli = {solo, solissimo};
    opzioni->figli = {velocita, help, nomi, prima};
    VoceMenu* suoni = nuova("menu_sounds", "&Suoni");
    VoceMenu* fruscio = nuova("fruscio", "&Fruscio delle carte(card rustle)");
    // Here No takes indice 0, the same as the default, and Si takes 1.
    fruscio->figli = {nuova("menu_card_rustle", "No", 0), nuova("menu_card_rustle", "Si", 1)};
    suoni->figli = {fruscio};
    VoceMenu* musica = nuova("menu_music", "&Musica");
    musica->figli = {nuova("canzoni", "Lunaspina", 1)};
    VoceMenu* info = nuova("menu_about", "&Info");
    VoceMenu* aiuto = nuova("Help", "&Help");
    VoceMenu* esci = nuova("menu_quit", "&Esci");
    barra_menu = {partita, regole, opzioni, suoni, musica, info, aiuto, esci};
    // voce() throws if the item is missing, so this lookup must stay after the rustle items are
    // created.
    fruscio_ = voce("menu_card_rustle", 1);
}

// A linear scan in creation order. An item matches only when both its name and its indice match,
// and the first match wins. For example, cerca_voce("HelpOL", 2) gives the No entry, while
// cerca_voce("HelpOL") gives null.
VoceMenu* Tavolo::cerca_voce(std::string_view nome, int indice) const {
    for (const auto& v : voci_menu)
        if (v->indice == indice && v->nome == nome) return v.get();
    return nullptr;
}

VoceMenu* Tavolo::voce(std::string_view nome, int indice) const {
    if (VoceMenu* v = cerca_voce(nome, indice)) return v;
    // For example, voce("HelpOL", 3) throws "no menu item HelpOL 3".
    throw std::logic_error("no menu item " + std::string(nome) + " " + std::to_string(indice));
}

void Tavolo::apri_menu(const std::string& nome) {
    // Any other name does nothing.
    if (nome == "menu_music") Text4.Visible = false;
    if (nome == "menu_help") Aggiorna_Animazione();
}

bool Tavolo::scegli_menu(const std::string& nome, int indice) {
    VoceMenu* v = cerca_voce(nome, indice);
    // Submenu headers are refused along with unknown and disabled items, so only leaves can be
    // chosen; menu_opzioni, for instance, returns false.
    if (!v || !v->Enabled || !v->figli.empty()) return false;
    // Dispatches by name. Grouped entries pass their indice, so the handler knows which sibling
    // was picked. Nuova partita and Continua only raise flags here.
    if (nome == "menu_replay") menu_replay_Click();
    else if (nome == "menu_NewGame") Nuova_Scelta = true;
    else if (nome == "continue") Continua_Scelto = true;
    else if (nome == "menu_rules") menu_rules_Click();
    else if (nome == "velocità_gioco") velocita_Click(v->indice);
    else if (nome == "HelpOL") HelpOL_Click(v->indice);
    else if (nome == "personalize_players") personalize_players_Click();
    else if (nome == "menu_solo") solo_Click(v->indice);
    else if (nome == "menu_solissimo") solissimo_Click(v->indice);
    else if (nome == "menu_card_rustle") card_rustle_Click(v->indice);
    else if (nome == "canzoni") canzoni_Click();
    else if (nome == "menu_about") menu_about_Click();
    else if (nome == "Help") Help_Click();
    else if (nome == "menu_quit") menu_quit_Click();
    else if (nome == "affretta_col_clic") affretta_col_clic_Click();
    else if (nome == "menu_riprendi") menu_riprendi_Click();
    else if (nome == "menu_statistiche") menu_statistiche_Click();
    else return false;
    // True once a handler ran or a flag was set; a leaf whose name matches no branch above gives
    // false.
    return true;
}

}  // namespace velastro
