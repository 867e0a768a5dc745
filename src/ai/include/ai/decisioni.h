#pragma once
// The computer players' decisions: the bid, the call, the talon exchange and the return, the
// lead and the follow with their signals, and the four pickers they are made of. Each is a
// function of the deciding seat's view (ai/vista.h) and, where it may draw, a random source.
#include "ai/vista.h"
#include "rules/mano.h"

namespace velastro::ai {

// A card chosen for a trick, the signal given with it, and the knocked suit the pair remembers
// after it. A choice routine that touches no signal or knock returns them as the view had them.
struct Giocata {
    int carta = 0;       // 0: no card chosen
    int segnale = regole::SEGNALE_NESSUNO;
    int seme = 0;        // the suit a lead was chosen from, 0 none; a follow: the suit led
    int seme_busso = 0;
};

// ---- bid ------------------------------------------------------------------------------------

// What the seat's hand is worth: 1 Passo, 3 Chiamo, 4 Solo or 5 Solissimo, from the top cards
// and the length of its best suit (and, for Solo, a Re in the talon).
int desiderio(const Vista& v);
// The declaration the seat makes after those before it: its wish, or Buono when the wish does
// not outbid a declaration already made.
int dichiarazione(const Vista& v);

// ---- pickers: a card of the seat, 0 when none -------------------------------------------------

// The strongest card of a suit: Asso, Due, Tre, then Re down to Quattro.
int la_maggiore(const Vista& v, int seme);
// The cheapest card of a suit: Quattro up to Re, then Due, Tre, Asso.
int la_minore(const Vista& v, int seme);
// A high card of the suit led: Re down to Quattro, then Asso, Due, Tre.
int una_maggiore(const Vista& v, int seme);
// The card to give away, among slots 1..n: a low card from a suit where it leaves no top card
// unguarded if it can, else a Due, Tre or Asso. When the map shows no card it reseeds and draws
// a slot with a card of value 4 or more, and at last takes the first unplayed card.
int una_minore(const Vista& v, int n, Sorte& sorte);

// ---- tricks ---------------------------------------------------------------------------------

// The declarer's lead: only from a suit its top cards command; none otherwise.
Giocata guida_solo(const Vista& v);
// A member of the pair leading: first the suit its partner knocked on, else a suit its top cards
// allow, knocking itself with Asso and Due without the Tre; Volo or Striscio with the card.
Giocata guida_coppia(const Vista& v);
// The declarer following: the first card of the suit in slot order that no table card outranks,
// else its cheapest of the suit; void, it gives a card away.
Giocata risposta_solo(const Vista& v, Sorte& sorte);
// A member of the pair following: its best card to a partner's knock, high only to capture an
// Asso, otherwise low; Volo or Striscio when it follows suit.
Giocata risposta_coppia(const Vista& v, Sorte& sorte);
// The draw when a choice routine gives no card: a random slot, again and again, until an
// unplayed card that follows suit when it must, of value 4 or more, or a top card of a suit
// that holds nothing else.
int a_caso(const Vista& v, bool segue, Sorte& sorte);
// The whole choice of a card in a trick: the lead or the follow; when leading, the one card left
// in the last trick, or a card given away when the lead chose none; then the draw.
Giocata gioca(const Vista& v, Sorte& sorte);

// ---- contract -------------------------------------------------------------------------------

// The card a Chiamo declarer calls: the first top card it lacks in the first suit where it holds
// one or two of them; else the Tre di Denari; else the first top card it lacks; 0 when it lacks
// none.
int chiamata(const Vista& v);
// The declarer's exchange with the talon: first the top cards and the called card, then the
// court cards of the called suit (a card just put back included), each for the card the seat
// would give away. The pairs are in the order they are made; a card put back may be taken again.
regole::Azione scambio(const Vista& v, Sorte& sorte);
// The card a Chiamo declarer gives back to the called card's holder: the one it would give away
// among its thirteen.
int restituzione(const Vista& v, Sorte& sorte);

}  // namespace velastro::ai
