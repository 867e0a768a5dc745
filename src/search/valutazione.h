#pragma once
// A quick count of what a declarer's cards are worth, without sampling: suit by suit, the
// declarer leads its best card while it beats every card still out, the pair following low, and
// loses a trick to a higher card otherwise. Rough, but cheap enough to rank thousands of ways to
// exchange with the talon; the few best are then weighed by sampled deals.
#include "indici.h"

namespace velastro::ricerca {

// The thirds a declarer holding `mano` may expect when the cards `fuori` are with the pair
// (the talon's cards are neither); the last trick and the talon are not counted.
int stima_dichiarante(Insieme mano, Insieme fuori);

// The best exchange by the quick count: pairs (talon card taken, hand card given) at most four,
// each chosen greedily while it raises the count. Returns the number of pairs.
int scambio_goloso(Insieme mano, Insieme monte, Insieme fuori, std::array<std::array<int, 2>, 4>& coppie);

}  // namespace velastro::ricerca
