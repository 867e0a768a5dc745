#pragma once
// One event of the game's log: a JSON object written on one line.
#include <initializer_list>
#include <string>
#include <vector>

namespace velastro {

class Evento {
public:
    explicit Evento(const char* ev) {
        testo_.reserve(120);  // most lines fit: one allocation per event
        testo_ += "{\"ev\":\"";
        testo_ += ev;
        testo_ += '"';
    }
    Evento& n(const char* chiave, long long valore);
    Evento& b(const char* chiave, bool valore);
    Evento& s(const char* chiave, const std::string& valore);
    Evento& v(const char* chiave, const std::vector<int>& valori);
    Evento& vv(const char* chiave, const std::vector<std::vector<int>>& valori);
    Evento& f32(const char* chiave, float valore);  // shortest single-precision form
    Evento& fv(const char* chiave, const std::vector<float>& valori);  // shortest single-precision form
    std::string riga() const { return testo_ + "}"; }
    // Appends the line and its end ('\n') to `out`, without a copy of its own.
    void aggiungi_riga(std::string& out) const {
        out += testo_;
        out += "}\n";
    }

private:
    void chiave(const char* k);
    void numero(float valore);  // shortest single-precision form that reads back the same
    std::string testo_;
};

std::string json_stringa(const std::string& utf8);

// Where the events go: a file or standard output headless; nowhere in the window by default.
class Registro {
public:
    virtual ~Registro() = default;
    virtual void scrivi(const Evento& e) = 0;
};

}  // namespace velastro
