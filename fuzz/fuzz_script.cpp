// An action script as anybody may write it. The reader either returns actions, each within
// its range and numbered by its line, or an error that names an existing line. A script that
// reads is then played for one hand, with a random person taking over when it runs out: the
// hand ends (or the person quits, or the driver reports a wait nothing can end), and nothing
// else escapes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "comune.h"
#include "core/evento.h"
#include "platform/headless/headless.h"
#include "sound/audio.h"
#include "table/tavolo.h"

using namespace velastro;
namespace fs = std::filesystem;

namespace velastro::fuzz {
const char* const NOME = "fuzz-script";
}

namespace {

using velastro::fuzz::cartella;
using velastro::fuzz::guasto;
using velastro::fuzz::verifica;

class Conteggio final : public Registro {
public:
    void scrivi(const Evento& e) override {
        if (e.riga().rfind("{\"ev\":\"result\"", 0) == 0) ++risultati;
    }
    int risultati = 0;
};

// The number of lines as the reader counts them (getline: a last line without its end counts).
int righe(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n + (!s.empty() && s.back() != '\n');
}

void azioni_valide(const std::vector<Azione>& azioni, int totale_righe) {
    int precedente = 0;
    for (const Azione& a : azioni) {
        verifica(a.riga > precedente && a.riga <= totale_righe, "an action with a wrong line number");
        precedente = a.riga;
        switch (a.tipo) {
            case Azione::Carta: verifica(a.a >= 1 && a.a <= NUM_CARTE, "card out of range"); break;
            case Azione::Chiama: verifica(a.a >= 1 && a.a <= NUM_CARTE, "called card out of range"); break;
            case Azione::Dichiara: verifica(a.a >= 1 && a.a <= 5, "declaration out of range"); break;
            case Azione::Segnale: verifica(a.a >= 0 && a.a <= 3, "signal out of range"); break;
            case Azione::Nome: verifica(a.a >= 1 && a.a <= 3, "name index out of range"); break;
            case Azione::Tabella: verifica(std::isfinite(a.x) && std::isfinite(a.y), "tabella not finite"); break;
            case Azione::Menu: verifica(!a.testo.empty(), "menu without a name"); break;
            default: break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const std::string testo(reinterpret_cast<const char*>(dati), dimensione);
    std::string errore;
    const auto azioni = leggi_copione(testo, &errore);
    const int totale = righe(testo);
    if (!azioni) {
        const std::string prefisso = "script line ";
        verifica(errore.rfind(prefisso, 0) == 0, "an error that names no line");
        const int riga = std::atoi(errore.c_str() + prefisso.size());
        verifica(riga >= 1 && riga <= totale, "an error naming a line the script does not have");
        return 0;
    }
    azioni_valide(*azioni, totale);

    // One hand, from the defaults: the scratch settings file of the previous run is removed.
    const fs::path file = cartella() / "config.qvz";
    std::error_code ec;
    fs::remove(file, ec);
    std::uint64_t seme = 1;
    for (std::size_t i = 0; i < dimensione && i < 16; ++i) seme = seme * 131 + dati[i];
    auto persona = persona_da_copione(*azioni, persona_a_caso(seme));
    Tavolo t;
    DriverHeadless driver(t, persona.get());
    AudioMuto audio;
    Conteggio registro;
    t.driver = &driver;
    t.audio = &audio;
    t.registro = &registro;
    t.seme_partita = seme;
    t.limite_mani = 1;
    t.file_impostazioni = file;
    t.impostazioni_durevoli = false;
    try {
        t.Form_Load();
        t.Form_Activate();
        guasto("the game returned without ending");
    } catch (const Uscita&) {
        // The hand was played, or the script chose "Esci".
        verifica(registro.risultati <= 1, "more than one hand played");
    } catch (const Stallo&) {
        // A wait nothing can end, reported by the driver: the run stops with status 3.
    } catch (const std::exception& e) {
        guasto(std::string("the game threw: ") + e.what());
    }
    return 0;
}
