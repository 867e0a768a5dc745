#pragma once
// A quick way to play a card with every hand open, to carry a sampled deal forward before the
// exact search takes over: the last two to play in a trick take it when it pays and load points
// on a partner's winning card, the leader looks one trick ahead.
#include "risolutore.h"

namespace velastro::ricerca {

// The card `turno` plays.
int carta_rapida(const Posizione& p);

// The card `turno` plays seeing only its own hand, the trick and the cards gone before
// (`andate`): as carta_rapida, but a card is sure to win only when no unseen card beats it.
int carta_onesta(const Posizione& p, Insieme andate);

// Plays the hand to its end: the declarer with open cards (carta_rapida), the pair seeing only
// what the table shows (carta_onesta), as sensible defenders who cannot see the declarer's hand.
void gioca_fino_onesto(Posizione& p, Insieme andate);

// Plays on with carta_rapida until the trick on the table is closed and at most `prese` tricks
// are left (or the hand ends).
void gioca_fino(Posizione& p, int prese);

}  // namespace velastro::ricerca
