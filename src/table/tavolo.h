#pragma once
// The table window as one object: the game state record, every control, and every procedure of
// the game. The procedures are defined in the files named beside each group; they read and write
// the fields and controls directly, presentation steps included, and never know whether anybody
// is watching. Time passes only through the waits (`pompa`, `ritardo`, the slides).
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/vista.h"
#include "core/caso.h"
#include "core/evento.h"
#include "core/stato.h"
#include "rules/mano.h"
#include "settings/file_chiavi.h"
#include "settings/ricordi.h"
#include "sound/audio.h"
#include "table/controlli.h"
#include "table/driver.h"

namespace velastro {

inline constexpr const char* VELASTRO_VERSIONE = "0.1.0";

class Tavolo : public Stato {
public:
    Tavolo();
    Tavolo(const Tavolo&) = delete;
    Tavolo& operator=(const Tavolo&) = delete;

    // --- Collaborators, set before Form_Load -------------------------------------------------
    Driver* driver = nullptr;
    Audio* audio = nullptr;          // may stay null: no sound
    Registro* registro = nullptr;    // may stay null: no log
    std::filesystem::path file_impostazioni;  // the settings file
    bool impostazioni_durevoli = true;        // false headless: the writes are not synced to disk
    // True when nobody reads the clock panel's rows as the game goes (the headless command): a
    // jump of the clock over their ticks then notes the time of the last tick only, and the
    // rows are written by scrivi_pannelli() when somebody wants them.
    bool pannelli_differiti = false;
    std::filesystem::path cartella_risorse;   // the assets folder (images/, sounds/, music/)
    uint64_t seme_partita = 0;       // mixed into every seeding of the random generator
    Caso caso;

    // --- Controls ------------------------------------------------------------------------------
    std::array<Picture, 41> carta;   // portrait faces 1..40; 0 is the spare holder
    Picture dorsov, dorsoo, Tabella, cornice, cornice_abbinamenti, cornice_score, DateTime, testo;
    std::array<Picture, 14> Ondrina;  // 1..13
    Label LblOK;
    Button cmdOK;
    std::array<TextBox, 4> TxtPlayer;  // 1..3: declaration bubbles and name boxes
    TextBox HOL, Text2, Text4, TxtOrologio, txtData, txtGioco, txtTime;
    std::array<TextBox, 4> txtAbb;     // 1..3
    std::array<TextBox, 5> txtScore;   // 1..4
    ListBox List1, List2;
    Superficie superficie;
    Timer Timer1, Timer2, Timer3, Timer4, EOcarta, NScarta, EOdorsov, NSdorsov;
    double larghezza_tavolo = 800, altezza_tavolo = 600;

    // Menus (menu.cpp).
    std::vector<std::unique_ptr<VoceMenu>> voci_menu;  // owns every item
    std::vector<VoceMenu*> barra_menu;                 // the top-level items in order
    // A menu item the game names itself: it exists, or the program is broken (std::logic_error
    // naming the item). Never null.
    VoceMenu* voce(std::string_view nome, int indice = 0) const;
    // A menu item named from outside (a script, a person, the window): null when there is none.
    VoceMenu* cerca_voce(std::string_view nome, int indice = 0) const;
    // Chooses a menu item as a click would: false if there is no such item or it is disabled.
    bool scegli_menu(const std::string& nome, int indice = 0);
    // Opening a submenu (the music menu hides the about box, the online-help menu refreshes the figure).
    void apri_menu(const std::string& nome);

    // Every control, for drivers that mirror them and for the resize.
    std::vector<Controllo*> controlli();
    std::vector<Timer*> timers();

    // --- Start-up and table (table/form.cpp, table/seats.cpp) ----------------------------------
    void Form_Load();      // start-up steps; false screen check is the driver's business
    void Form_Activate();  // initial layout, then Main (never returns except by Uscita)
    void layout_iniziale();
    void Pulisci_Tavolo();
    void Posiziona_Players();
    void parcheggia(Picture& p) { p.Left = PARCHEGGIO; p.Top = PARCHEGGIO; }
    void in_primo_piano(Controllo& c) { c.z = ++z_max_; }
    void in_fondo(Controllo& c) { c.z = --z_min_; }
    void cancella(double x1, double y1, double x2, double y2) {
        superficie.riempi(x1, y1, x2, y2, colore::TAVOLO);
    }
    // Clicks on things that only hide the about box or the rules (help.cpp).
    void pannello_Click();
    void tavolo_Click();
    void Text2_Click();
    void Text4_Click();

    // --- Match loop (flow/match.cpp) -----------------------------------------------------------
    void Main();
    bool una_mano();  // one pass of the hand loop; false when "Nuova partita" ends the match
    void gioco_imposta();
    void menu_replay_Click();
    // The deal that "Ripeti ultima mano" announced, dealt when the replay begins.
    std::array<int16_t, 41> mazzo_da_ripetere{};
    int cartaro_da_ripetere = 0;
    int mani_giocate = 0;      // hand results so far in this run (for the headless --hands)
    int limite_mani = 0;       // 0: no limit; otherwise stop (Uscita) after this many results
    bool partita_vinta = false;  // the match has a winner: only "Nuova partita" or the replay go on

    // --- Dealer draw and deal (flow/deal.cpp) --------------------------------------------------
    void Scelta_Cartaro();
    void dorsov_Click();
    void ord_massimo();
    void Mescola();
    void daicarte();
    void OrdMieCarte(int giocatore, int n);
    void ricostruisci_mappe();

    // --- Declarations (flow/declare.cpp) ----------------------------------------------------------
    void Dichiaro();
    void List1_MouseDown(int indice);  // a press on entry `indice` (0..4)
    void Decido_Dichiarazione();
    int valuta_dichiarazione(int giocatore);  // the computer's wish D for a hand (1, 3, 4 or 5)

    // --- Tricks (flow/tricks.cpp) --------------------------------------------------------------
    void gioco();
    void DETERMINO_TURNO();
    void carta_MouseDown(int indice, int bottone);  // bottone 1 left, 2 right
    void scelta_a_caso(bool segue);
    void fine_presa();

    // --- Paced waits (flow/waits.cpp) ----------------------------------------------------------
    void ritardo(double tempo);
    void Timer2_Timer();
    void pompa(Attesa a = Attesa::Nessuna);
    // Lets events run until `fatto` holds: a paced wait, or a nudge until its picture arrives.
    void attendi(Attesa a, const std::function<bool()>& fatto);
    void abilita(Timer& t, bool acceso);
    // Fires the enabled timers that are due at `ora`; true if any fired.
    bool scatta_timer(double ora);
    // The same for the timers the game waits on only, or for the panels' only.
    bool scatta_timer_del_gioco(double ora);
    bool scatta_timer_dei_pannelli(double ora);
    // The next time an enabled timer is due (infinity when none is enabled).
    double prossima_scadenza() const;
    // The same among the timers the game waits on: the paced wait's and the nudges'.
    double prossima_scadenza_del_gioco() const;
    // Fires the ticks of the dancing figure's and the clock panel's timers due before `ora`, as
    // a clock jumping from one due time to the next would, in one step: the figure's frames
    // advance by every tick, the panel's rows show the last. For a driver whose clock jumps
    // (headless), when no other timer is due before `ora` and nothing else can happen meanwhile.
    void scatta_pannelli_prima_di(double ora);
    // True when nothing but the timers can act during a paced wait or a nudge: no tune can end.
    bool solo_timer_in_attesa() const { return !audio || !audio->segnala_fine_musica(); }
    // Slides and nudges: one step of an animation.
    void passo(double ms);
    void semina_dall_orologio();

    // --- Scoring (scoring/score.cpp, scoring/standings.cpp) ------------------------------------
    void attribuisco_punteggio();
    void risultato();
    void Ord_Punteggio();
    void Ord_Totali();
    void classifica_mano();
    void classifica_partita();
    void aggiorna_score();

    // --- The rules and the computer players on the record (table/regole.cpp) -------------------
    // The hand as the rules library sees it, read from the record; `fase` is where it stands.
    // The played cards and their count come from the slots marked played.
    regole::Mano modello(regole::Fase fase) const;
    // What seat `giocatore` reads for a decision, from the record (`carte_giocate` is the
    // record's Carte_Giocate as it stands).
    ai::Vista vista(int giocatore) const;
    // The one random generator as the computer players draw from it: a reseed is a seed from
    // the clock.
    ai::Sorte& sorte() { return sorte_; }

    // --- The person's decisions and the hand's history (table/intenti.cpp) -----------------------
    // The person's decision given as an action, taken as the matching click on the table would
    // be taken, and only while the game waits for it: Dichiara, the entry of the declaration
    // list; Chiama, the cell of the calling table; Scambia, the exchange with the talon ended as
    // by OK (pairs in the order given); Restituisci, the card given back; Gioca, the card played,
    // or, while the signal list is on show, the signal given with the card just played. True
    // when the table took it as a decision the rules allow; false when it was not waiting for
    // it, or the decision is refused (with the word or beep the click would get).
    bool decidi(const regole::Azione& a);
    // The hand being played: the deal as the rules dealt it (with the "di mano" options as the
    // first lead found them) and every decision since, of the person and of the computer
    // players, in order. A review, an undo or keyboard play read it; replayed on the rules from
    // `inizio` it gives the table's hand.
    struct StoriaMano {
        regole::Mano inizio;
        std::vector<regole::Azione> azioni;
    };
    StoriaMano storia;

    // --- Computer play (table/computer.cpp, decisions in ai/) ------------------------------------
    int Quante(int seme);
    int Cè(int giocatore, int seme, int valore);
    int sta_nel_Monte(int seme, int& valore);
    bool Carta_Uscita(int valore, int seme);
    bool Vincente(int codice);
    void Scelta_Solo();
    void Scelta_Coppia();
    void Risposta_Solo();
    void Risposta_Coppia();
    void Scelgo_la_Maggiore(int seme);
    void Scelgo_la_minore(int seme);
    void Scelgo_una_Maggiore();
    void Scelgo_una_minore(int giocatore, int& n);
    int Trovo_Carta(int giocatore, int valore, int seme, int n) const;
    void liscio();
    void busso();
    void striscio();
    void List2_Click(int indice);

    // --- Contract (contract/) ------------------------------------------------------------------
    void Dec_CHIAMO();
    void Dec_SOLO();
    void Dec_SOLISSIMO();
    void Tabella_MouseDown(int bottone, double x, double y);  // x, y in the picture's own pixels
    void Tabella_Click();
    void Prendo_Monte();
    void LblOK_Click();
    void Cancella_Dorsoo(int giocatore, int n);
    void Ridisegno_Monte();
    void Scopro_Monte();
    void Ricopro_Monte();
    void Raggruppo_Monte();
    void Riporto_Monte();
    // Helpers of the contract (contract/call.cpp, contract/talon.cpp, contract/talon_display.cpp).
    int carta_da_chiamare(int giocatore);  // the computer declarer's call; 0 when it lacks no top card
    bool tiene(int giocatore, int codice, int n) const;  // card among the player's slots 1..n
    void libera_slot_extra();      // empties slots 13..17 of every hand at the start of a contract
    void restituisco_carta();      // the return of a card to the called card's holder
    void scambio_computer();       // a computer declarer's exchange with the talon
    void scambio_umano();          // the person declarer's exchange, ended by OK
    // Applies the person's exchange (the pairs of the marks, or an exchange given as an action),
    // lays the hand and the talon row out again and ends the wait for OK.
    void scambio_della_persona(const regole::Azione& scambio);
    void registra_scambio(const std::array<int16_t, 41>& mazzo_prima);
    void raccolgo_monte();         // the four backs at the top centre close into dorsov
    void porto_monte_a(int giocatore);  // dorsov to a computer taker's talon area
    void porto_monte_all_umano();  // dorsov down before the person
    void stendo_monte_umano();     // the person's talon row, face up
    // Sets Spostamento, runs a nudge timer until `arrivato` holds, stops it.
    void spingi(Timer& t, float spostamento, const std::function<bool()>& arrivato);

    // --- Card movement (table/movement.cpp) ----------------------------------------------------
    void muovo_carta_da_giocare();
    void muovo_carte_prese();
    void EOcarta_Timer();
    void NScarta_Timer();
    void EOdorsov_Timer();
    void NSdorsov_Timer();
    // Slides a picture from where it lies to (x, y) in `passi` steps of `ms_passo` each.
    void scivola(Picture& p, double x, double y, int passi);

    // --- Panels (table/panels.cpp) -------------------------------------------------------------
    void messaggio(const std::string& testo) { HOL.imposta(testo); }
    bool Aggiorna_Animazione();
    void Timer1_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void orologio_alle(double ms);        // the clock row as at `ms` on the driver's clock
    void tempo_giocato_alle(double ms);   // the time-played row as at `ms`
    void scrivi_pannelli();               // writes the rows noted by a jump (pannelli_differiti)
    static std::string tempo_giocato(double ms);
    static std::string numero(double valore);  // " 2", "-1": a blank in place of the sign
    int fotogramma_ondrina = 0;

    // --- Help and rules (table/help.cpp) -------------------------------------------------------
    void menu_rules_Click();
    void menu_about_Click();
    void Help_Click();
    static const char* testo_help();
    static const char* testo_regole();

    // --- Settings, menus, names (settings/) ----------------------------------------------------
    void Set_Read();
    // The saved deal and its dealer as the file holds them; true when they can be dealt.
    bool leggi_mano_salvata(std::array<int16_t, 41>& mazzo, int& cartaro);
    void Set_Write();
    void opzioni_ai_menu();  // start-up: check marks and derived fields from the options
    void velocita_Click(int i);
    void HelpOL_Click(int i);
    void solo_Click(int i);
    void solissimo_Click(int i);
    void card_rustle_Click(int i);
    void personalize_players_Click();
    void nome_Change(int i, const std::string& testo);  // typing in name box i; false if refused
    bool nome_accettabile(const std::string& testo) const;
    void cmdOK_MouseDown();
    void menu_quit_Click();
    std::string errore_impostazioni;  // the last failure to write the settings file, if any

    // --- Comforts beyond the game's own menus (settings/opzioni_estese.cpp, flow/affretta.cpp,
    //     flow/ricordi_partita.cpp). Every one of them is off, or does nothing, until chosen. -----
    // The second settings file, beside the first (velastro.ini): the options config.qvz has no
    // line for. "Rapida" is kept there; config.qvz says "Alta" for it, and Rapida is in use only
    // while it does (a file rewritten by a program without it keeps the speed it says).
    std::filesystem::path file_opzioni() const;
    bool velocita_rapida = false;    // "Rapida" chosen: paced waits twice as short as at "Alta"
    bool affretta_col_clic = false;  // a click on the bare table hurries the game as Space does
    static constexpr float FATTORE_RAPIDA = 60.0f;
    bool rapida_in_uso() const { return velocita_rapida && Velocita == 3; }
    void leggi_opzioni_estese();
    void scrivi_opzioni_estese();
    void affretta_col_clic_Click();
    std::string errore_opzioni;      // the last failure to write the second file, if any
    // Hurrying: the key Space (and, with the option, a click on the bare table) ends the paced
    // wait running now; Return (and that click) at the end of a hand means "Continua".
    void Form_KeyDown(Tasto k);
    void affretta_pausa();
    void continua_a_fine_mano();
    Attesa attesa_corrente = Attesa::Nessuna;  // the wait whose pumping runs the handler now
    // The person's records in the data folder: statistics and the match in progress. An empty
    // folder keeps them nowhere (a headless run, a test).
    std::filesystem::path cartella_dati;
    std::filesystem::path file_statistiche() const { return cartella_dati / "statistiche.txt"; }
    std::filesystem::path file_partita() const { return cartella_dati / "partita.txt"; }
    Statistiche statistiche;
    void leggi_ricordi();             // start-up: statistics and the match in progress
    void mostra_avvisi_ricordi();     // a damaged record is reported once, when the table shows
    void ricorda_mano();              // after each hand's result
    void ricorda_tutti_passano();     // after a deal in which everybody passed
    void ricorda_ripetizione();       // a replay takes the place of the hand just played
    void dimentica_partita();         // "Nuova partita": no match in progress any more
    void menu_riprendi_Click();
    void riprendi_partita();
    void menu_statistiche_Click();
    bool ripresa_chiesta = false;     // "Riprendi la partita" chosen during the dealer draw

private:
    void salva_partita(int mano, int cartaro);
    void scrivi_statistiche();
    void errore_ricordi(const std::string& errore);
    FileChiavi statistiche_lette_;    // the statistics file's own keys, kept on rewrite
    Statistiche statistiche_prima_;   // as they were before the last hand
    bool ultima_mano_registrata_ = false;
    PartitaSalvata partita_salvata_;
    std::vector<std::string> avvisi_ricordi_;
    std::string ultimo_errore_ricordi_;

public:
    // --- Sound (sound/sound.cpp) ---------------------------------------------------------------
    void Apri_suono(const std::string& radice);
    void suona(int n);
    void apri_musica_all_avvio();
    void canzoni_Click();
    void MMC1_Done();
    void chiudi_dispositivi();

    // Modal message box and beep, as the person meets them (and as the log records them).
    void avviso(const std::string& testo, const std::string& titolo = "") {
        log(Evento("msgbox").s("text", testo));
        driver->messaggio(testo, titolo);
    }
    void bip() {
        log(Evento("beep"));
        driver->beep();
    }

    // --- Log -----------------------------------------------------------------------------------
    void log(const Evento& e) {
        if (registro) registro->scrivi(e);
    }

private:
    class SorteDelTavolo final : public ai::Sorte {
    public:
        explicit SorteDelTavolo(Tavolo& t) : t_(t) {}
        double uniforme() override { return t_.caso.uniforme(); }
        void rinnova() override { t_.semina_dall_orologio(); }

    private:
        Tavolo& t_;
    };
    SorteDelTavolo sorte_{*this};
    VoceMenu* fruscio_ = nullptr;  // "Si" of the card rustle, read at every sound


    void crea_controlli();
    void crea_menu();
    bool scatta(double ora, unsigned quali);  // the timers in the mask `quali` (see waits.cpp)
    bool scatta_dovuti(double ora, unsigned dovuti);
    int z_max_ = 0, z_min_ = 0;
    // The times of the clock panel's last ticks whose rows are not written yet (< 0: none).
    double orologio_in_sospeso_ = -1, tempo_in_sospeso_ = -1;
};

}  // namespace velastro
