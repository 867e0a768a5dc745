#pragma once
// A seat's view built card by card for the tests, and random sources that say what they draw.
#include <gtest/gtest.h>

#include <vector>

#include "ai/decisioni.h"

namespace velastro::prova {

constexpr int den(int v) { return Codice(1, v); }
constexpr int cop(int v) { return Codice(2, v); }
constexpr int bas(int v) { return Codice(3, v); }
constexpr int spa(int v) { return Codice(4, v); }

// The view of seat `io`: its cards in slots 1.. in the order given, then the cards it has played
// (marked played), and what the rest of the hand shows.
struct Sedile {
    ai::Vista v;

    explicit Sedile(int io, int dichiarante = 1) {
        v.io = io;
        ruoli(dichiarante);
    }
    Sedile& ruoli(int dichiarante) {
        v.dichiarante = dichiarante;
        v.coppia = {0, static_cast<uint8_t>(dichiarante == 1 ? 2 : 1), static_cast<uint8_t>(dichiarante == 3 ? 2 : 3)};
        return *this;
    }
    // Slots 1.. hold `tiene`, then `giocate` marked played; the map shows `tiene`.
    Sedile& mano(const std::vector<int>& tiene, const std::vector<int>& giocate = {}) {
        v.mano = {};
        v.mappa = 0;
        size_t s = 1;
        for (int c : tiene) {
            v.mano[s++] = static_cast<uint8_t>(c);
            v.mappa |= regole::bit_carta(c);
        }
        for (int c : giocate) {
            v.mano[s++] = static_cast<uint8_t>(c + GIOCATA);
            v.giocate |= regole::bit_carta(c);
        }
        return *this;
    }
    // Cards the other players have played in this hand.
    Sedile& uscite(const std::vector<int>& carte) {
        for (int c : carte) v.giocate |= regole::bit_carta(c);
        return *this;
    }
    Sedile& monte(const std::vector<int>& carte) {
        v.monte = {};
        size_t i = 0;
        for (int c : carte) v.monte[i++] = static_cast<uint8_t>(c);
        return *this;
    }
    // The trick so far by player 1..3 (0 where a player has not played), led by `di_mano`.
    Sedile& presa(int di_mano, std::array<int, 4> carte, std::array<int, 4> segnali = {}) {
        v.di_mano = di_mano;
        for (size_t p = 0; p < 4; ++p) {
            v.tavolo[p] = static_cast<uint8_t>(carte[p]);
            v.segnale[p] = static_cast<uint8_t>(segnali[p]);
        }
        return *this;
    }
    operator const ai::Vista&() const { return v; }
};

// Draws the values given, in turn (then 0.5); counts the reseeds and the draws.
class SorteFissa final : public ai::Sorte {
public:
    explicit SorteFissa(std::vector<double> valori = {}) : valori_(std::move(valori)) {}
    double uniforme() override {
        ++estratti;
        return prossimo_ < valori_.size() ? valori_[prossimo_++] : 0.5;
    }
    void rinnova() override { ++rinnovi; }
    int estratti = 0, rinnovi = 0;

private:
    std::vector<double> valori_;
    size_t prossimo_ = 0;
};

// A seeded generator for whole hands (splitmix64).
class SorteSemplice final : public ai::Sorte {
public:
    explicit SorteSemplice(uint64_t seme) : s_(seme) {}
    double uniforme() override { return static_cast<double>(prossimo() >> 11) * 0x1.0p-53; }
    void rinnova() override {}
    uint64_t prossimo() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int intero(int n) { return static_cast<int>(uniforme() * n); }

private:
    uint64_t s_;
};

}  // namespace velastro::prova
