#pragma once
// What the others' words and signals say about their cards, as weights on sampled deals that
// hold for any sensible player: a declarer holds a strong hand, a player who passed or accepted
// a weaker one; Volo means no card of the suit is left, Striscio that one is, Busso that the
// leader holds the Asso or the Due of the suit. A deal against a signal is kept, only made much
// less likely, since people slip.
#include <utility>
#include <vector>

#include "mondi.h"
#include "search/vista.h"

namespace velastro::ricerca {

// A quick measure of a hand's strength for the declarations: the top cards and the length of
// each suit.
double forza_mano(regole::Carte mano);

// How well deal `w` explains what the players other than v.io declared and signalled.
double verosimiglianza(const esperto::Vista& v, const Mondo& w);

// `n` deals for seat v.io, drawn from many more by their likelihood; each with its weight (the
// weights add up to 1).
std::vector<std::pair<Mondo, double>> mondi_pesati(const esperto::Vista& v, int n, Generatore& g);

}  // namespace velastro::ricerca
