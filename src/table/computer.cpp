// The computer players' procedures on the table: each asks the decision of ai/ on the deciding
// seat's view of the record and leaves the choice where the game reads it (the hand slot in
// Scelta, the card in Carta_Cliccata, the signal in Segnale, the knocked suit in Seme_Busso).
#include "ai/decisioni.h"
#include "table/tavolo.h"

namespace velastro {

namespace {
// The slot of `carta` among the first n slots of a player's hand, 0 for no card.
int slot_di(const Tavolo& t, int giocatore, int carta, int n) {
    return carta >= 1 && carta <= NUM_CARTE ? t.Trovo_Carta(giocatore, ValCarta(carta), Seme(carta), n) : 0;
}
}  // namespace

// --- Questions -----------------------------------------------------------------------------------

int Tavolo::Quante(int seme) { return ai::quante(vista(Turno), seme); }

int Tavolo::Cè(int giocatore, int seme, int valore) { return ai::ce(vista(giocatore), seme, valore) ? 1 : 0; }

int Tavolo::sta_nel_Monte(int seme, int& valore) {
    valore = Codice(seme, valore);
    return ai::nel_monte(vista(Turno), valore) ? 1 : 0;
}

bool Tavolo::Carta_Uscita(int valore, int seme) { return ai::uscita(vista(Turno), valore, seme); }

bool Tavolo::Vincente(int codice) { return ai::vincente(vista(Turno), codice); }

int Tavolo::Trovo_Carta(int giocatore, int valore, int seme, int n) const {
    const int c = Codice(seme, valore);
    for (int s = 1; s <= n; ++s) {
        const int v = Carte_In_Mano[giocatore][s];
        if (v <= GIOCATA && v == c) return s;
    }
    return 0;
}

// --- Pickers -------------------------------------------------------------------------------------

void Tavolo::Scelgo_la_Maggiore(int seme) {
    Blocco = 100;
    Scelta = slot_di(*this, Turno, ai::la_maggiore(vista(Turno), seme), 12);
}

void Tavolo::Scelgo_la_minore(int seme) { Scelta = slot_di(*this, Turno, ai::la_minore(vista(Turno), seme), 12); }

void Tavolo::Scelgo_una_Maggiore() {
    Blocco = 100;
    Scelta = slot_di(*this, Turno, ai::una_maggiore(vista(Turno), Seme_Uscito), 12);
}

void Tavolo::Scelgo_una_minore(int giocatore, int& n) {
    const int c = ai::una_minore(vista(giocatore), n, sorte_);
    const int m = n < 0 ? 0 : (n > regole::SLOT_MANO - 1 ? regole::SLOT_MANO - 1 : n);
    Scelta = slot_di(*this, giocatore, c, m);
    Carta_Cliccata = Scelta ? c : 0;
}

// --- Lead and follow -----------------------------------------------------------------------------

void Tavolo::Scelta_Solo() {
    Blocco = 100;
    const ai::Giocata g = ai::guida_solo(vista(Turno));
    Scelta = slot_di(*this, Turno, g.carta, 12);
    Seme_Uscito = g.seme ? g.seme : 5;
}

void Tavolo::Scelta_Coppia() {
    Blocco = 100;
    const ai::Giocata g = ai::guida_coppia(vista(Turno));
    Scelta = slot_di(*this, Turno, g.carta, 12);
    Segnale[Turno] = g.segnale;
    Seme_Busso = g.seme_busso;
    Seme_Uscito = g.seme ? g.seme : 5;
}

void Tavolo::Risposta_Solo() {
    const ai::Giocata g = ai::risposta_solo(vista(Turno), sorte_);
    Scelta = slot_di(*this, Turno, g.carta, 12);
    Seme_Uscito = g.seme;
}

void Tavolo::Risposta_Coppia() {
    const ai::Giocata g = ai::risposta_coppia(vista(Turno), sorte_);
    Scelta = slot_di(*this, Turno, g.carta, 12);
    Segnale[Turno] = g.segnale;
    Seme_Busso = g.seme_busso;
    Seme_Uscito = g.seme;
}

// --- Bid -----------------------------------------------------------------------------------------

int Tavolo::valuta_dichiarazione(int giocatore) { return ai::desiderio(vista(giocatore)); }

}  // namespace velastro
