#pragma once
// The headless driver: a virtual clock that fires the game's timers at their due times, and a
// person who answers the game's waits for the person (a script, an automatic player, a random
// clicker). Runs as fast as the machine allows and is reproducible for a given seed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/driver.h"

namespace velastro {

class Tavolo;

// Somebody who acts when the game waits for the person: one action per call, through the same
// handlers the window calls. False when there is nothing left to do.
class Persona {
public:
    virtual ~Persona() = default;
    virtual bool agisci(Tavolo& t, Attesa a) = 0;
};

// One line of an action script.
struct Azione {
    enum Tipo { Mazzo, Carta, Dichiara, Segnale, Tabella, Ok, Tavolo_, Menu, Nome, NomiOk, Chiama, Tasto_ } tipo;
    int a = 0, b = 0;      // card / declaration / entry / index / key (0 space, 1 return)
    double x = 0, y = 0;   // tabella pixel
    bool destro = false;   // right button
    std::string testo;     // menu name / typed name
    int riga = 0;          // line number in the script
};

// Parses a script; on a bad line returns nullopt and sets *errore to a message naming the line.
std::optional<std::vector<Azione>> leggi_copione(const std::string& testo, std::string* errore);
// Delivers one action through the game's handlers: `declare D` and `call C` as the person's
// decisions (regole::Azione), the others as the clicks and menu choices they name.
void esegui(Tavolo& t, const Azione& a);

std::unique_ptr<Persona> persona_automatica();
std::unique_ptr<Persona> persona_a_caso(uint64_t seme);
// Plays the script, then hands over to `poi` (which may be null: nobody).
std::unique_ptr<Persona> persona_da_copione(std::vector<Azione> azioni, std::unique_ptr<Persona> poi);

class DriverHeadless final : public Driver {
public:
    DriverHeadless(Tavolo& t, Persona* persona) : t_(t), persona_(persona) {}
    double adesso() const override { return ora_; }
    void pompa(Attesa a) override;
    void fotogramma(double ms) override;
    void pompa_fino_a(Attesa a, const std::function<bool()>& fatto) override;
    void messaggio(const std::string&, const std::string&) override {}
    void beep() override {}
    bool senza_schermo() const override { return true; }
    std::string ora_del_giorno() const override { return ora_del_giorno_alle(ora_); }
    std::string ora_del_giorno_alle(double ms) const override;
    std::string data_di_oggi() const override { return "01/01/2027"; }

private:
    // The next due time of the timers (the game's only, or all), once sure the machine wait `a`
    // can still end: a stall otherwise.
    double prossimo_tick(Attesa a, bool solo_del_gioco);
    Tavolo& t_;
    Persona* persona_;
    double ora_ = 0;
    double inizio_attesa_ = -1;  // when the current slide or nudge began, to tell a stall
};

}  // namespace velastro
