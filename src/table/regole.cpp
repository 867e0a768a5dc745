// The table's record read as a hand of the rules library, and as the view a computer seat
// decides from.
#include "table/tavolo.h"

namespace velastro {

namespace {
// The cards marked played in slots 1..12 of the three hands (without a branch per slot: whether
// a slot is played is anybody's guess).
regole::Carte giocate(const std::array<std::array<int, 18>, 4>& mani) {
    regole::Carte g = 0;
    for (size_t p = 1; p <= 3; ++p)
        for (size_t s = 1; s <= 12; ++s) {
            // When the slot holds GIOCATA plus a card code 1..NUM_CARTE, c is 0..NUM_CARTE-1 and
            // bit c+1 is set: card 7 played sets bit 7. Any other value wraps to a huge unsigned
            // c, the test gives 0 and nothing is set; the & 63 keeps even that shift count in
            // range.
            const auto c = static_cast<uint32_t>(mani[p][s] - (GIOCATA + 1));  // code - 1 when played
            g |= static_cast<regole::Carte>(c < NUM_CARTE) << ((c + 1) & 63);
        }
    return g;
}
}  // namespace

// Copies the record field by field, narrowing each value to uint8_t. Most arrays are indexed by
// seat 0..3, while mappa, punti and terzi fill seats 1..3 only.
regole::Mano Tavolo::modello(regole::Fase fase) const {
    regole::Mano m;
    for (size_t p = 0; p < 4; ++p)
        for (size_t s = 0; s < regole::SLOT_MANO; ++s) m.carte_in_mano[p][s] = static_cast<uint8_t>(Carte_In_Mano[p][s]);
    // The talon is the four Mazzo entries from POSIZIONE_MONTE on.
    for (size_t i = 0; i < 4; ++i) m.monte[i] = static_cast<uint8_t>(Mazzo[regole::POSIZIONE_MONTE + i]);
    for (int p = 1; p <= 3; ++p) m.mappa[static_cast<size_t>(p)] = Mappa_Semi.carte(p);
    m.giocate = giocate(Carte_In_Mano);
    for (size_t p = 0; p < 4; ++p) {
        m.carte_tavolo[p] = static_cast<uint8_t>(Carte_Tavolo[p]);
        m.segnale[p] = static_cast<uint8_t>(Segnale[p]);
        m.dichiarazioni[p] = static_cast<uint8_t>(Dichiarazioni[p]);
        m.prese[p] = static_cast<uint8_t>(Prese[p]);
    }
    for (int p = 1; p <= 3; ++p) {
        const float punti = Punti_Mano(p, Numero_Mano);
        m.punti[static_cast<size_t>(p)] = punti;
        // Points held in thirds, rounded to nearest: 2.6667 points gives 8.0 + 0.5, truncated to
        // 8.
        m.terzi[static_cast<size_t>(p)] = static_cast<uint8_t>(punti * 3 + 0.5f);  // card points are never negative
    }
    m.coppia = {0, static_cast<uint8_t>(Coppia[1]), static_cast<uint8_t>(Coppia[2])};
    m.fase = fase;
    m.turno = static_cast<uint8_t>(Turno);
    m.di_mano = static_cast<uint8_t>(Di_Mano);
    m.cartaro = static_cast<uint8_t>(Cartaro);
    m.dichiarazione = static_cast<uint8_t>(Dichiarazione);
    m.dichiarante = static_cast<uint8_t>(Dichiarante);
    m.carta_chiamata = static_cast<uint8_t>(Carta_Chiamata);
    m.detentore_chiamata = static_cast<uint8_t>(Detentore_Chiamata);
    m.carte_giocate = static_cast<uint8_t>(regole::conta(m.giocate));
    m.seme_busso = static_cast<uint8_t>(Seme_Busso);
    m.opzioni = {Solo_Di_Mano, Solissimo_Di_Mano};
    return m;
}

// giocatore indexes Carte_In_Mano directly, so it must be 0..3. Only that seat's own hand is
// copied; every seat sees the talon, the table, the signals and the played-card mask.
ai::Vista Tavolo::vista(int giocatore) const {
    ai::Vista v;
    const auto g = static_cast<size_t>(giocatore);
    v.io = giocatore;
    for (size_t s = 0; s < regole::SLOT_MANO; ++s) v.mano[s] = static_cast<uint8_t>(Carte_In_Mano[g][s]);
    v.mappa = Mappa_Semi.carte(giocatore);
    v.giocate = giocate(Carte_In_Mano);
    for (size_t i = 0; i < 4; ++i) {
        v.monte[i] = static_cast<uint8_t>(Mazzo[regole::POSIZIONE_MONTE + i]);
        v.tavolo[i] = static_cast<uint8_t>(Carte_Tavolo[i]);
        v.segnale[i] = static_cast<uint8_t>(Segnale[i]);
    }
    v.di_mano = Di_Mano;
    v.dichiarante = Dichiarante;
    v.dichiarazione = Dichiarazione;
    v.coppia = {0, static_cast<uint8_t>(Coppia[1]), static_cast<uint8_t>(Coppia[2])};
    v.seme_busso = Seme_Busso;
    v.carte_giocate = Carte_Giocate;
    v.carta_chiamata = Carta_Chiamata;
    v.detentore_chiamata = Detentore_Chiamata;
    return v;
}

}  // namespace velastro
