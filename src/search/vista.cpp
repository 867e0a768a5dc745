/*
 * Rebuilds what one seat may know of a hand by replaying the history on a private copy of the
 * dealt hand: each move is checked for turn and legality, applied, and its public part
 * (declarations, plays with signal and lead, shown voids, the card given back) is copied into the
 * Vista. The declarer also gets the talon as the exchange opens. After the replay the phase, turn,
 * contract and the seat's own cards are copied, and `note` records cards others are known to hold.
 * Vista then answers hand sizes, whether a signal shows, and io's legal actions.
 */
#include "search/vista.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace velastro::esperto {

using namespace regole;

namespace {

bool nel_contratto(Fase f) { return f == Fase::Scambio || f == Fase::Restituzione; }

// The cards player p holds in the hand `m`, read from its slots: the declarer's thirteenth slot
// while it holds the called card; never the called card its holder has already given up.
Carte carte_di(const Mano& m, int p) {
    // Slots run from 1; the thirteenth is read only for the declarer between call and return.
    const int n = (nel_contratto(m.fase) && p == m.dichiarante) ? 13 : 12;
    Carte c = 0;
    for (int s = 1; s <= n; ++s) {
        const int k = m.carte_in_mano[static_cast<size_t>(p)][static_cast<size_t>(s)];
        // Empty or out-of-range slots add nothing.
        if (k >= 1 && k <= NUM_CARTE) c |= bit_carta(k);
    }
    // The holder's slots may still show the called card after handing it over, so it is masked
    // out.
    if (nel_contratto(m.fase) && p == m.detentore_chiamata && m.carta_chiamata != 0) c &= ~bit_carta(m.carta_chiamata);
    return c;
}

Carte carte_monte(const Mano& m) {
    Carte c = 0;
    for (uint8_t k : m.monte) c |= bit_carta(k);
    return c;
}

// The index is shown counted from 1, so the first action is "action 1".
[[noreturn]] void rifiuta(size_t i, const char* perche) {
    throw std::invalid_argument("action " + std::to_string(i + 1) + " of the history: " + perche);
}

}  // namespace

int Vista::in_mano(int p) const {
    if (p < 1 || p > 3) return 0;
    if (fase == Fase::Dichiarazioni || fase == Fase::Chiamata || fase == Fase::TuttiPasso) return 12;
    // Between the call and the return the declarer holds the called card and its holder one
    // card fewer.
    if (nel_contratto(fase)) {
        // With no holder recorded no card changes hands, so every seat keeps 12.
        if (detentore_chiamata == 0) return 12;
        return p == dichiarante ? 13 : p == detentore_chiamata ? 11 : 12;
    }
    // During play, 12 less what this seat has played: after 5 of its cards, 7.
    return 12 - std::popcount(giocate_da[static_cast<size_t>(p)]);
}

bool Vista::segnale_mostrato() const {
    // 33 plays is 11 tricks of 3, so from the last trick on no signal is shown.
    if (giocate.size() >= 33) return false;
    if (io != 1) return true;
    return capo == 1 && dichiarazioni[1] != dichiarazione;
}

int Vista::legali(std::array<Azione, 13>& out) const {
    int n = 0;
    // Not io's turn: no action is offered.
    if (turno != io) return 0;
    switch (fase) {
        case Fase::Dichiarazioni:
            for (int c = DICH_PASSO; c <= DICH_SOLISSIMO; ++c)
                if (dichiarazione_ammessa(dichiarazione, c)) out[static_cast<size_t>(n++)] = Azione::dichiara(c);
            break;
        case Fase::Chiamata: {
            Carte alte = 0;
            for (int s = 1; s <= 4; ++s)
                for (int v = 1; v <= 3; ++v) alte |= bit_carta(Codice(s, v));
            const Carte mancano = alte & ~mano;
            // A hand holding all twelve Tre, Due and Assi is offered only the call of card 0.
            if (mancano == 0) out[static_cast<size_t>(n++)] = Azione::chiama(0);
            for (Carte c = mancano; c != 0; c &= c - 1) out[static_cast<size_t>(n++)] = Azione::chiama(std::countr_zero(c));
            break;
        }
        case Fase::Scambio:
            out[static_cast<size_t>(n++)] = Azione::scambia();
            break;
        case Fase::Restituzione:
            for (Carte c = mano; c != 0; c &= c - 1) out[static_cast<size_t>(n++)] = Azione::restituisci(std::countr_zero(c));
            break;
        case Fase::Gioco: {
            Carte leg = mano;
            const int uscita = carte_tavolo[static_cast<size_t>(capo)];
            // The leader, or a seat with no lead yet on the table, may play any card; others must
            // follow suit when they can.
            if (io != capo && uscita != 0) {
                const Carte f = mano & carte_del_seme(Seme(uscita));
                if (f != 0) leg = f;
            }
            for (Carte c = leg; c != 0; c &= c - 1) out[static_cast<size_t>(n++)] = Azione::gioca(std::countr_zero(c));
            break;
        }
        default:
            break;
    }
    return n;
}

Vista vista_da_storia(const Mano& distribuita, std::span<const Mossa> storia, int io) {
    if (io < 1 || io > 3) throw std::invalid_argument("a seat is 1, 2 or 3");
    Mano m = distribuita;
    Vista v;
    v.io = io;
    v.cartaro = m.cartaro;
    v.primo = m.di_mano;
    v.opzioni = m.opzioni;

    for (size_t i = 0; i < storia.size(); ++i) {
        const Mossa& x = storia[i];
        const Azione& a = x.azione;
        // A seat of 0 is refused even when chi_decide agrees with it.
        if (chi_decide(m) != x.giocatore || x.giocatore == 0) rifiuta(i, "not the turn of the player who made it");
        if (!legale(m, a)) rifiuta(i, "not legal");
        switch (a.tipo) {
            case Azione::Dichiara:
            case Azione::Chiama:
                applica(m, a);
                break;
            case Azione::Scambia:
                // Only the declarer sees what went in and out of the talon.
                applica(m, a);
                // Read after applica, so it is the talon as the exchange left it.
                if (io == m.dichiarante) v.monte = carte_monte(m);
                break;
            case Azione::Restituisci:
                // The card goes back face up.
                v.carta_restituita = a.carta;
                applica(m, a);
                break;
            case Azione::Gioca: {
                const int p = x.giocatore;
                Giocata g;
                g.giocatore = static_cast<uint8_t>(p);
                g.carta = a.carta;
                g.segnale = a.segnale;
                // Cards played before this one, divided by 3, plus 1: with 4 already played this
                // is trick 2.
                g.presa = static_cast<uint8_t>(m.carte_giocate / 3 + 1);
                g.capo = m.di_mano;
                const int uscita = m.carte_tavolo[m.di_mano];
                // The leader's own card is its lead.
                g.uscita = static_cast<uint8_t>(uscita != 0 ? uscita : a.carta);
                if (uscita != 0 && Seme(a.carta) != Seme(uscita))
                    v.vuoti[static_cast<size_t>(p)] |= static_cast<uint8_t>(1u << (Seme(uscita) - 1));
                v.giocate.push_back(g);
                v.giocate_da[static_cast<size_t>(p)] |= bit_carta(a.carta);
                // Applied only after the lead was read, since this card may close the trick and
                // change the table.
                applica(m, a);
                break;
            }
        }
        // The declarer takes the talon as the exchange opens.
        if (m.fase == Fase::Scambio && io == m.dichiarante && v.monte_visto == 0) v.monte_visto = v.monte = carte_monte(m);
    }

    v.fase = m.fase;
    v.turno = chi_decide(m);
    v.dichiarazioni = m.dichiarazioni;
    v.dichiarazione = m.dichiarazione;
    v.dichiarante = m.dichiarante;
    v.carta_chiamata = m.carta_chiamata;
    v.detentore_chiamata = m.detentore_chiamata;
    // Called, past the call, and held by no seat.
    v.chiamata_nel_monte = m.carta_chiamata != 0 && m.fase != Fase::Chiamata && m.detentore_chiamata == 0;
    v.mano = carte_di(m, io);
    // Trick, table and point data exist only once play has started.
    if (m.fase == Fase::Gioco || m.fase == Fase::Finita) {
        v.capo = m.di_mano;
        v.carte_tavolo = m.carte_tavolo;
        v.segnale = m.segnale;
        v.coppia = m.coppia;
        for (int p = 1; p <= 3; ++p) {
            v.prese[static_cast<size_t>(p)] = m.prese[static_cast<size_t>(p)];
            v.terzi[static_cast<size_t>(p)] = m.terzi[static_cast<size_t>(p)];
        }
    }
    // What others are known to hold: the called card (handed over face up) stays with the
    // declarer unless given back; the card given back stays with the holder until played.
    const Carte giocate = m.giocate;
    if (m.carta_chiamata != 0 && v.carta_restituita != m.carta_chiamata) {
        const Carte c = bit_carta(m.carta_chiamata) & ~giocate;
        if (m.fase == Fase::Scambio && m.detentore_chiamata != 0) v.note[m.dichiarante] |= c;
        else if (io != m.dichiarante) v.dichiarante_o_monte = c;
    }
    if (v.carta_restituita != 0 && m.detentore_chiamata != 0)
        v.note[m.detentore_chiamata] |= bit_carta(v.carta_restituita) & ~giocate;
    // io's own cards are in `mano`, so nothing is noted for it.
    v.note[static_cast<size_t>(io)] = 0;
    return v;
}

}  // namespace velastro::esperto
