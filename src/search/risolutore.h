#pragma once
// The card play with every hand open: the declarer tries to take as many card points (in thirds)
// as it can, the pair as few. Alpha-beta over the cards with a transposition table at the start
// of each trick, cards that are equivalent (next to each other among the cards still out, worth
// the same) searched once, likely cards first.
//
// A search answers facts about the position (its exact value, or whether a bound is reached), so
// what it says does not depend on what the table holds from earlier searches.
#include <array>
#include <cstdint>
#include <vector>

#include "indici.h"

namespace velastro::ricerca {

// A position of the card play with every hand known. Seats 0..2 are players 1..3.
struct Posizione {
    std::array<Insieme, 3> mano{};
    std::array<int8_t, 3> tavolo{-1, -1, -1};  // the card (index) each seat put in this trick
    int8_t capo = 0;      // who led this trick
    int8_t turno = 0;     // who plays next
    int8_t dich = 0;      // the declarer
    int8_t terzi_d = 0;   // thirds the declarer has taken so far
    int8_t terzi_c = 0;   // thirds the pair has taken so far
    int8_t prese_d = 0;   // tricks
    int8_t prese_c = 0;
    int8_t terzi_monte = 0;  // the talon's thirds, which go with the last trick

    int sul_tavolo() const { return (tavolo[0] >= 0) + (tavolo[1] >= 0) + (tavolo[2] >= 0); }
    bool finita() const { return mano[0] == 0 && mano[1] == 0 && mano[2] == 0 && sul_tavolo() == 0; }
    // The cards `turno` may play: the suit led when it holds any.
    Insieme legali() const;
    // Plays `i` for `turno`; a third card closes the trick.
    void gioca(int i);
};

// Who takes the trick: the highest card of the suit led.
int vincitore_presa(const std::array<int8_t, 3>& tavolo, int capo);

class Risolutore {
public:
    Risolutore();

    // Starts a new decision: what the table holds from before is no longer read.
    void nuova_decisione();

    // The thirds the declarer takes from here to the end (the cards on the table, the last
    // trick's point and the talon included) when both sides play their best.
    int valore(const Posizione& p, int stima = -1);
    // Whether the declarer takes at least `soglia` thirds from here.
    bool almeno(const Posizione& p, int soglia);
    // The same value held within [basso, alto]: exact strictly between them, the nearer end
    // outside (basso < alto).
    int finestra(const Posizione& p, int basso, int alto);
    // Whether the declarer takes every trick still to be closed (`dichiarante` true), or the pair
    // takes them all.
    bool tutte_le_prese(const Posizione& p, bool dichiarante);

    // The cards `turno` may play, one of each set of equivalent cards, lowest first.
    static Insieme rappresentanti(const Posizione& p);

    uint64_t nodi = 0;

private:
    struct Voce {
        uint64_t chiave = 0;
        int8_t basso = 0, alto = 0;
        int8_t mossa = -1;
        uint8_t generazione = 0;
        uint8_t carte = 0;
    };

    void carica(const Posizione& p, int modo);
    int cerca(int alpha, int beta);
    int ordina(Insieme legali, int p, std::array<int8_t, 13>& mosse, int preferita) const;
    Insieme presenti() const { return mano_[0] | mano_[1] | mano_[2] | sul_tavolo_; }
    uint64_t chiave_presa() const;
    // A card as its suit and place among the cards of its suit still in the hands, and back.
    int relativa(int c) const;
    int assoluta(int r) const;

    std::vector<Voce> tabella_;
    uint64_t maschera_ = 0;
    uint8_t generazione_ = 1;

    // The position being searched.
    std::array<Insieme, 3> mano_{};
    std::array<int8_t, 3> tavolo_{};
    Insieme sul_tavolo_ = 0;
    int n_tavolo_ = 0;
    int capo_ = 0, turno_ = 0, dich_ = 0, monte_ = 0;
    int carte_ = 0;  // cards still in the hands
    int modo_ = 0;   // 0: thirds; 1: tricks
    uint64_t chiave_ = 0;
};

}  // namespace velastro::ricerca
