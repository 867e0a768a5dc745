#pragma once
// Holding maps: per player and suit, ten characters; character v is '*' while the player holds
// value v of that suit, a blank once the card has left the hand, NUL after a clear. Readers only
// ever test for '*'.
#include <cstring>
#include <string>

#include "rules/carte.h"

namespace velastro {

class MappaSemi {
public:
    void azzera() { std::memset(m_, 0, sizeof m_); }
    void segna(int giocatore, int codice) { m_[giocatore][Seme(codice)][ValCarta(codice)] = '*'; }
    void togli(int giocatore, int codice) { m_[giocatore][Seme(codice)][ValCarta(codice)] = ' '; }
    bool ha(int giocatore, int seme, int valore) const { return m_[giocatore][seme][valore] == '*'; }
    int quante(int giocatore, int seme) const {
        int n = 0;
        for (int v = 1; v <= 10; ++v) n += m_[giocatore][seme][v] == '*';
        return n;
    }
    // The ten characters of one row (NUL shown as NUL).
    std::string riga(int giocatore, int seme) const { return std::string(&m_[giocatore][seme][1], 10); }
    bool operator==(const MappaSemi& o) const { return std::memcmp(m_, o.m_, sizeof m_) == 0; }

private:
    char m_[4][5][11] = {};
};

}  // namespace velastro
