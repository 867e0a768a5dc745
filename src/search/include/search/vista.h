#pragma once
// What one seat knows of a hand: its own cards, the declarations, the called card and who gave
// it, the card given back, every card played with its signal and who played it, the suits each
// player has shown void, and for the declarer the talon it took. Nothing else of the other hands
// or of a talon it has not seen is kept here, so a decision made from a Vista cannot depend on it.
//
// A Vista is built from the deal and the actions that followed, each with the player who made it;
// the builder replays them on the rules and copies out only what the seat was shown.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/mano.h"

namespace velastro::esperto {

// One action and the player who made it.
struct Mossa {
    int giocatore = 0;  // 1..3
    regole::Azione azione;
    bool operator==(const Mossa&) const = default;
};

// One card as the table showed it.
struct Giocata {
    uint8_t giocatore = 0;
    uint8_t carta = 0;
    uint8_t segnale = 0;
    uint8_t presa = 0;   // trick 1..12
    uint8_t capo = 0;    // who led that trick
    uint8_t uscita = 0;  // the card led in that trick; the card itself for a lead
    bool operator==(const Giocata&) const = default;
};

struct Vista {
    int io = 0;  // the seat, 1..3
    regole::Fase fase = regole::Fase::Dichiarazioni;
    int turno = 0;        // who decides next (0: nobody)
    int cartaro = 0;      // the dealer
    int primo = 0;        // the first speaker
    regole::Opzioni opzioni{};

    // Declarations: each player's word (0 before speaking), the contract so far and its maker.
    std::array<uint8_t, 4> dichiarazioni{};
    int dichiarazione = 0;
    int dichiarante = 0;

    // Chiamo: the card called (0 none), who gave it up (0: it lay in the talon, or no call),
    // whether the call found it in the talon, and the card the declarer gave back (0 none yet).
    int carta_chiamata = 0;
    int detentore_chiamata = 0;
    bool chiamata_nel_monte = false;
    int carta_restituita = 0;

    // The seat's own cards now (thirteen for a Chiamo declarer between the call and the return).
    regole::Carte mano = 0;
    // For the declarer once it has taken the talon: the four cards it found there, and the talon
    // as it left it (the cards it put back included). 0 for everybody else.
    regole::Carte monte_visto = 0;
    regole::Carte monte = 0;

    // The card play: every card played so far in order, the trick on the table and its leader,
    // the cards each player has played, the suits each player has shown void (bit s - 1 for suit
    // s), the tricks and card points (thirds) each has taken.
    std::vector<Giocata> giocate;
    int capo = 0;
    std::array<uint8_t, 4> carte_tavolo{};
    std::array<uint8_t, 4> segnale{};
    std::array<regole::Carte, 4> giocate_da{};
    std::array<uint8_t, 4> vuoti{};
    std::array<uint8_t, 4> prese{};
    std::array<uint8_t, 4> terzi{};
    std::array<uint8_t, 3> coppia{};  // [1..2] the pair against the declarer, once play begins

    // Cards the seat knows to be in another player's hand: the called card with the declarer
    // from the call to the exchange, the card given back with the holder until played.
    std::array<regole::Carte, 4> note{};
    // Cards the seat knows to be with the declarer or in the talon: the called card, not yet
    // played, once the declarer may have put it in the talon (or when the call found it there).
    regole::Carte dichiarante_o_monte = 0;

    // How many cards player p holds now.
    int in_mano(int p) const;
    // Whether a signal given with the seat's next card is shown: to the last trick but one, and
    // for the person's seat only on its own lead as a member of the pair.
    bool segnale_mostrato() const;
    // The actions the seat may take now (the exchange is not listed; see esperto::scambi).
    int legali(std::array<regole::Azione, 13>& out) const;

    bool operator==(const Vista&) const = default;
};

// The view of seat `io` after the deal `distribuita` (as regole::distribuisci made it) and the
// actions `storia` in the order they were made. Throws std::invalid_argument when an action is
// not legal where it stands or was not made by the player whose turn it was.
Vista vista_da_storia(const regole::Mano& distribuita, std::span<const Mossa> storia, int io);

}  // namespace velastro::esperto
