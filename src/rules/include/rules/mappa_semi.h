#pragma once
// Holding maps: per player and suit, ten characters; character v is '*' while the player holds
// value v of that suit, a blank once the card has left the hand, NUL after a clear. Readers only
// ever test for '*'. Kept as two sets of cards per player (held; left the hand since the last
// clear), so that the rules and the computer players read a player's map as one word.
#include <cstdint>
#include <string>

#include "rules/carte.h"

namespace velastro {

class MappaSemi {
public:
    void azzera() {
        for (int p = 0; p < 4; ++p) tenute_[p] = tolte_[p] = 0;
    }
    void segna(int giocatore, int codice) {
        tenute_[giocatore] |= bit(codice);
        tolte_[giocatore] &= ~bit(codice);
    }
    void togli(int giocatore, int codice) {
        tenute_[giocatore] &= ~bit(codice);
        tolte_[giocatore] |= bit(codice);
    }
    bool ha(int giocatore, int seme, int valore) const { return (tenute_[giocatore] & bit(Codice(seme, valore))) != 0; }
    int quante(int giocatore, int seme) const {
        int n = 0;
        for (uint64_t c = tenute_[giocatore] & del_seme(seme); c != 0; c &= c - 1) ++n;
        return n;
    }
    // The cards the map of `giocatore` shows held: bit c for card code c (1..40).
    uint64_t carte(int giocatore) const { return tenute_[giocatore] & TUTTE; }
    // Makes the map of `giocatore` show exactly `carte` held, as marking the cards added and
    // blanking those gone would.
    void imposta(int giocatore, uint64_t carte) {
        tolte_[giocatore] = (tolte_[giocatore] | (tenute_[giocatore] & ~carte)) & ~carte;
        tenute_[giocatore] = carte;
    }
    // The ten characters of one row (NUL shown as NUL).
    std::string riga(int giocatore, int seme) const {
        std::string r(10, '\0');
        for (int v = 1; v <= 10; ++v) {
            const uint64_t b = bit(Codice(seme, v));
            if (tenute_[giocatore] & b) r[static_cast<size_t>(v - 1)] = '*';
            else if (tolte_[giocatore] & b) r[static_cast<size_t>(v - 1)] = ' ';
        }
        return r;
    }
    bool operator==(const MappaSemi& o) const {
        for (int p = 0; p < 4; ++p)
            if (tenute_[p] != o.tenute_[p] || tolte_[p] != o.tolte_[p]) return false;
        return true;
    }

private:
    static constexpr uint64_t TUTTE = ((uint64_t{1} << NUM_CARTE) - 1) << 1;
    // Card code 0 (no card) keeps its own bit, which no suit and no reader sees.
    static constexpr uint64_t bit(int codice) { return uint64_t{1} << (codice & 63); }
    static constexpr uint64_t del_seme(int seme) { return seme < 1 ? 0 : uint64_t{0x3FF} << ((seme - 1) * 10 + 1); }

    uint64_t tenute_[4] = {};
    uint64_t tolte_[4] = {};
};

}  // namespace velastro
