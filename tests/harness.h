#pragma once
// A table with a headless driver, a person (script, automatic or random) and a log kept in
// memory, for tests that play whole hands.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "table/tavolo.h"

namespace velastro::prova {

class CartellaTemporanea {
public:
    CartellaTemporanea() {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";  // in memory: the game rewrites its file at every deal
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        std::string m = (base / "velastro-test-XXXXXX").string();
        percorso = mkdtemp(m.data());
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        std::filesystem::remove_all(percorso, ec);
    }
    std::filesystem::path percorso;
};

class RegistroMemoria final : public Registro {
public:
    void scrivi(const Evento& e) override {
        righe.push_back(e.riga());
        if (osservatore) osservatore(righe.back());
    }
    std::vector<std::string> righe;
    std::function<void(const std::string&)> osservatore;
};

inline std::string tipo(const std::string& riga) {
    auto a = riga.find("\"ev\":\"") + 6;
    return riga.substr(a, riga.find('"', a) - a);
}

inline long long intero(const std::string& riga, const std::string& chiave) {
    auto a = riga.find("\"" + chiave + "\":");
    if (a == std::string::npos) return -999999;
    return std::strtoll(riga.c_str() + a + chiave.size() + 3, nullptr, 10);
}

inline std::string testo(const std::string& riga, const std::string& chiave) {
    auto a = riga.find("\"" + chiave + "\":\"");
    if (a == std::string::npos) return "";
    a += chiave.size() + 4;
    return riga.substr(a, riga.find('"', a) - a);
}

inline std::vector<double> vettore(const std::string& riga, const std::string& chiave) {
    std::vector<double> v;
    auto a = riga.find("\"" + chiave + "\":[");
    if (a == std::string::npos) return v;
    const char* p = riga.c_str() + a + chiave.size() + 4;
    int profondita = 1;  // nested arrays are flattened
    while (*p && profondita > 0) {
        if (*p == '[' || *p == ']' || *p == ',') {
            profondita += *p == '[' ? 1 : *p == ']' ? -1 : 0;
            ++p;
            continue;
        }
        char* fine;
        v.push_back(std::strtod(p, &fine));
        p = fine;
    }
    return v;
}

struct Partita {
    // `copione`: the person's actions; `poi`: who answers once they are used up
    // ("auto", "random" or "none").
    explicit Partita(const std::string& copione = "", const std::string& poi = "auto", uint64_t seme = 1) {
        std::string errore;
        auto azioni = leggi_copione(copione, &errore);
        if (!azioni) throw std::runtime_error(errore);
        std::unique_ptr<Persona> dopo;
        if (poi == "auto") dopo = persona_automatica();
        else if (poi == "random") dopo = persona_a_caso(seme);
        persona = persona_da_copione(std::move(*azioni), std::move(dopo));
        driver = std::make_unique<DriverHeadless>(t, persona.get());
        t.driver = driver.get();
        t.audio = &audio;
        t.registro = &registro;
        t.seme_partita = seme;
        t.file_impostazioni = cartella.percorso / "config.qvz";
        t.impostazioni_durevoli = false;
    }
    // Plays until `mani` hand results (0: until the person quits or nothing is left to do).
    // Returns 0 when stopped by the limit or by quitting, 3 on a stall.
    int gioca(int mani) {
        t.limite_mani = mani;
        try {
            t.Form_Load();
            t.Form_Activate();
        } catch (const Uscita&) {
            return 0;
        } catch (const Stallo& e) {
            stallo = e.what();
            return 3;
        }
        return 1;
    }
    std::vector<std::string> eventi(const std::string& ev) const {
        std::vector<std::string> v;
        for (const auto& r : registro.righe)
            if (tipo(r) == ev) v.push_back(r);
        return v;
    }
    void scrivi_impostazioni(const std::string& contenuto) {
        std::ofstream(t.file_impostazioni, std::ios::binary) << contenuto;
    }

    CartellaTemporanea cartella;
    Tavolo t;
    AudioMuto audio;
    RegistroMemoria registro;
    std::unique_ptr<Persona> persona;
    std::unique_ptr<DriverHeadless> driver;
    std::string stallo;
};

// A table loaded and laid out, with nobody at the bottom: for tests that call the procedures.
struct TavolaPronta : Partita {
    TavolaPronta() : Partita("", "none") {
        t.Form_Load();
        t.layout_iniziale();
    }
};

// A settings file with the given deck (40 codes) and dealer, other values at their defaults.
inline std::string file_con_mazzo(const std::vector<int>& mazzo, int cartaro, int velocita = 3,
                                  int opzione_solo = 2) {
    std::ostringstream s;
    s << ' ' << velocita << " \r\n 1 \r\n 0 \r\n 1 \r\nAnna\r\nBruno\r\nCarla\r\n " << opzione_solo
      << " \r\n 2 \r\n";
    for (int c : mazzo) s << ' ' << c << " \r\n";
    s << ' ' << cartaro << " \r\n";
    return s.str();
}

}  // namespace velastro::prova
