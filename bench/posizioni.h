#pragma once
// Tables and positions for the benchmarks: a table laid out as at start-up with a headless
// driver, and positions drawn from a fixed seed (fresh deals, and hands in the middle of play
// with a card to lead or to follow) that can be loaded into it quickly.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/mappa_semi.h"
#include "platform/headless/headless.h"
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

// What a computer player's decisions read: hands, talon, holding maps, the trick so far, roles
// and signals.
struct Posizione {
    std::array<std::array<int, 18>, 4> mani{};
    std::array<int16_t, 41> mazzo{};
    MappaSemi mappa;
    std::array<int, 4> tavolo{};
    std::array<int, 4> segnale{};
    int turno = 0, di_mano = 0, dichiarante = 0, seme_busso = 0, carte_giocate = 0;
};

void carica(Tavolo& t, const Posizione& p);

// `n` fresh deals: twelve cards a hand, sorted as the game sorts them, four in the talon.
// The player on turn and the declarer are 2 or 3 in turn (the computer players' seats).
std::vector<Posizione> smazzate(Tavolo& t, uint64_t seme, int n);

// `n` positions in the middle of a hand: 0 to 10 tricks played at random (following suit),
// then a computer player (2 or 3) to lead (`segue` false) or to follow one or two cards on the
// table (`segue` true). `del_dichiarante`: the player on turn is the declarer; otherwise a member
// of the pair, whose partner may have knocked.
std::vector<Posizione> a_meta_mano(Tavolo& t, uint64_t seme, int n, bool segue, bool del_dichiarante);

// The card in the chosen slot, checked: empty when the choice is a card the player holds and may
// play, otherwise what is wrong with it.
std::string errore_scelta(const Tavolo& t, bool segue);

// Every card once among the twelve slots of each hand and the talon: empty, or what is wrong.
std::string errore_carte(const Tavolo& t);

}  // namespace velastro::banco
