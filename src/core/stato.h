#pragma once
// The one record of match and hand state. Every procedure of the game reads and writes these
// fields directly. Arrays by player, slot, hand or deck position are indexed from 1; entry 0 is
// never written and stays 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/carte.h"
#include "core/mappa_semi.h"

namespace velastro {

// Points per player and hand. A match may run to any number of hands: the table grows as hands
// are numbered, so the twenty-first hand and later ones have room like the first twenty.
class PuntiMano {
public:
    float& operator()(int giocatore, int mano) {
        if (mano >= static_cast<int>(righe_.size())) righe_.resize(static_cast<size_t>(mano) + 1);
        return righe_[static_cast<size_t>(mano)][static_cast<size_t>(giocatore)];
    }
    float operator()(int giocatore, int mano) const {
        if (mano < 0 || mano >= static_cast<int>(righe_.size())) return 0.0f;
        return righe_[static_cast<size_t>(mano)][static_cast<size_t>(giocatore)];
    }
    void azzera() { righe_.assign(21, {}); }
    int mani() const { return static_cast<int>(righe_.size()) - 1; }

private:
    std::vector<std::array<float, 4>> righe_ = std::vector<std::array<float, 4>>(21);
};

// What a left click on a card picture means (Stato::Fase).
inline constexpr int FASE_NIENTE = 0;         // nothing
inline constexpr int FASE_CARTARO = 1;        // the dealer draw: clicks on the deck turn up cards
inline constexpr int FASE_CARTA_CHIESTA = 2;  // the deal, and the person handing over the called card: a card is picked
inline constexpr int FASE_FERMA = 3;          // nothing: after an all-pass deal, and while the names are edited
inline constexpr int FASE_SCAMBIO = 4;        // the person's exchange: a click marks or unmarks a card
inline constexpr int FASE_RESTITUZIONE = 5;   // the person's return: a card is picked
inline constexpr int FASE_GIOCO = 6;          // the tricks: a click plays a card

struct Stato {
    // Turn and roles.
    int Turno = 0;               // 1..3 player to draw, declare or play
    int Cartaro = 0;             // 1..3 dealer
    int Di_Mano = 0;             // 1..3 leader of the trick / first speaker
    int Dichiarazione = 0;       // highest declaration so far: 0 none yet, else regole::DICH_* but never Buono
    int Dichiarante = 0;         // 1..3 maker of Dichiarazione
    int Carta_Chiamata = 0;      // 0..40 card called by a Chiamo declarer
    int Detentore_Chiamata = 0;  // 0..3 who gave the called card; 0 talon / no call
    std::array<int, 3> Coppia{}; // [1..2] the pair against the declarer, ascending

    // Hands, table and trick.
    std::array<std::array<int, 18>, 4> Carte_In_Mano{};  // [player 0..3][slot 0..17]
    std::array<int16_t, 41> Mazzo{};                     // [1..40] current deck order; 37..40 talon
    std::array<int16_t, 41> Mazzo_Distribuito{};         // [1..40] the order as dealt (what the file keeps)
    int Cartaro_Distribuito = 0;                         // 1..3 its dealer (what the file keeps); 0 none
    std::array<int16_t, 41> Appoggio{};                  // [0..40] shuffle scratch
    MappaSemi Mappa_Semi;
    int Carte_Giocate = 0;               // 0..36
    std::array<int, 4> Carte_Tavolo{};   // [1..3]
    std::array<int, 4> Presa{};          // [1..3]
    int Seme_Uscito = 0;                 // 0..5
    std::array<int, 4> Segnale{};        // [1..3] regole::SEGNALE_* given with the card in this trick
    int Seme_Busso = 0;                  // 0..4
    int Scelta = 0;                      // 0..13 hand slot chosen
    int Carta_Cliccata = 0;              // 0..40 card chosen / clicked / being played

    // Declarations.
    std::array<int, 4> Dichiarazioni{};  // [1..3] regole::DICH_*, 0 before speaking

    // Scores.
    int Numero_Mano = 0;
    double Punti_Presa = 0.0;
    std::array<int, 4> Prese{};          // [1..3]
    PuntiMano Punti_Mano;                // (player 1..3, hand 1..)
    std::array<int16_t, 4> Totale{};     // [1..3]
    std::array<int16_t, 5> Ordinati{};   // [1..4]

    // Dealer draw.
    int Carte_Pescate = 0;
    std::array<int, 4> Carte_Estratte{};  // [1..3]
    std::array<int, 14> Ordine{};         // [1..3] used

    // Interaction.
    int Fase = FASE_NIENTE;  // FASE_*
    int Blocco = 0;
    bool Continua_Scelto = false;
    bool Nuova_Scelta = false;
    bool OK_Scelto = false;
    bool Tick_Ritardo = false;
    bool Mano_Salvata = false;

    // Settings.
    int Velocita = 2;
    float Fattore_Velocita = 20.0f;
    int Fruscio = 1;
    int Musica = 0;
    int Help_In_Linea = 1;
    int Opzione_Solo = 2;
    int Opzione_Solissimo = 2;
    bool Solo_Di_Mano = false;
    bool Solissimo_Di_Mano = false;
    std::array<std::string, 4> Nome_Giocatore{};  // [1..3]

    // Presentation.
    float Centro_X = 0, Centro_Y = 0, Pos_X = 0, Pos_Y = 0;
    float Larghezza_Carta = 0, Altezza_Carta = 0;
    std::array<int16_t, 4> Dir_X{}, Dir_Y{};
    std::array<std::string, 17> Messaggio{};  // [1..16]
    std::array<int16_t, 6> Suono_Pos{};       // [0..5]
    bool Stato_Musica = false;
    double Inizio_Sessione = 0;               // ms on the driver's clock at start-up
    float Spostamento = 0;

    // New-match reset.
    void Azzera();
};

inline int prossimo_giocatore(int p) { return p % 3 + 1; }

}  // namespace velastro
