#pragma once
// A quick way to play a card with every hand open, to carry a sampled deal forward before the
// exact search takes over: the last two to play in a trick take it when it pays and load points
// on a partner's winning card, the leader looks one trick ahead.
#include "risolutore.h"

namespace velastro::ricerca {

// The card `turno` plays.
int carta_rapida(const Posizione& p);

// Plays on with carta_rapida until the trick on the table is closed and at most `prese` tricks
// are left (or the hand ends).
void gioca_fino(Posizione& p, int prese);

}  // namespace velastro::ricerca
