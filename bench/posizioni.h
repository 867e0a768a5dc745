#pragma once
// Tables and positions for the benchmarks: a table laid out as at start-up with a headless
// driver, and positions drawn on the rules library from a fixed seed (fresh deals, and hands in
// the middle of play with a card to lead or to follow), which the decisions read as a seat's
// view and which can be loaded into the table.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "rules/mano.h"
#include "sound/audio.h"
#include "table/tavolo.h"

namespace velastro::banco {

// A folder in memory (/dev/shm where there is one) removed at the end: the game rewrites its
// settings file at every deal.
class CartellaTemporanea {
public:
    CartellaTemporanea();
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
    const std::filesystem::path& percorso() const { return percorso_; }

private:
    std::filesystem::path percorso_;
};

// A log that writes every line as the headless command does, into nothing.
class RegistroNullo final : public Registro {
public:
    void scrivi(const Evento& e) override { byte += e.riga().size() + 1; }
    uint64_t byte = 0;
};

// A table after Form_Load and the initial layout, with the declaration bubbles placed where
// the declarations leave them, an automatic person and no sound.
struct TavoloPronto {
    TavoloPronto();
    CartellaTemporanea cartella;
    Tavolo t;
    AudioMuto audio;
    std::unique_ptr<Persona> persona;
    std::unique_ptr<DriverHeadless> driver;
};

// A hand of the rules library and the seat whose decision it waits for.
struct Posizione {
    regole::Mano mano;
    int turno = 0;
};

// Loads a position into the table's record: hands, talon, holding maps, trick, roles.
void carica(Tavolo& t, const Posizione& p);

// `n` fresh deals by dealers 1, 2, 3 in turn: hands sorted, maps built, the talon untouched.
// The seat on turn, who is also the declarer, is 2 or 3 in turn (the computer players' seats).
std::vector<Posizione> smazzate(uint64_t seme, int n);

// `n` positions in the middle of a hand: 0 to 10 tricks of random legal cards, then a computer
// player (2 or 3) to lead (`segue` false) or to follow one or two cards on the table (`segue`
// true). `del_dichiarante`: the player on turn is the declarer; otherwise a member of the pair,
// whose partner may have knocked.
std::vector<Posizione> a_meta_mano(uint64_t seme, int n, bool segue, bool del_dichiarante);

// Every card once among the twelve slots of each hand and the talon: empty, or what is wrong.
std::string errore_carte(const Tavolo& t);

}  // namespace velastro::banco
