/*
 * Gives each kind of wait a readable name and tells which waits are for the person's input. It
 * also reads the local wall clock as time-of-day and date strings for the driver.
 */
#include "table/driver.h"

namespace velastro {

const char* nome_attesa(Attesa a) {
    switch (a) {
        case Attesa::Nessuna: return "nessuna";
        case Attesa::Ritardo: return "ritardo";
        case Attesa::Animazione: return "animazione";
        case Attesa::SceltaFineMano: return "scelta di fine mano";
        case Attesa::Cartaro: return "scelta del cartaro";
        case Attesa::Dichiarazione: return "dichiarazione";
        case Attesa::Carta: return "carta da giocare";
        case Attesa::Segnale: return "segnale";
        case Attesa::Chiamata: return "carta da chiamare";
        case Attesa::CartaChiamata: return "cessione della carta chiamata";
        case Attesa::Scambio: return "scambio col monte";
        case Attesa::Restituzione: return "carta da restituire";
    }
    // Reached only for a value that no case names, since every case returns.
    return "?";
}

bool attesa_della_persona(Attesa a) {
    switch (a) {
        case Attesa::SceltaFineMano:
        case Attesa::Cartaro:
        case Attesa::Dichiarazione:
        case Attesa::Carta:
        case Attesa::Segnale:
        case Attesa::Chiamata:
        case Attesa::CartaChiamata:
        case Attesa::Scambio:
        case Attesa::Restituzione:
            return true;
        // Nessuna, Ritardo, Animazione and any kind not listed count as waits the game ends by
        // itself.
        default:
            return false;
    }
}

}  // namespace velastro

#include <chrono>
#include <ctime>

namespace velastro {

namespace {
std::tm adesso_locale() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills this local tm, so callers do not share the static buffer that
    // std::localtime uses.
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

std::string Driver::ora_del_giorno() const {
    std::tm tm = adesso_locale();
    char buf[16];
    // HH:MM:SS needs 9 bytes with its terminator, well within 16.
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

std::string Driver::data_di_oggi() const {
    std::tm tm = adesso_locale();
    char buf[16];
    // dd/mm/yyyy needs 11 bytes with its terminator when the year has four digits.
    std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
    return buf;
}

}  // namespace velastro
