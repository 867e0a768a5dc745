// The headless command: plays the game without a window, for tests, simulations and a player's
// own hand histories.
#include "app/headless_main.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/headless/headless.h"
#include "settings/settings_file.h"
#include "table/tavolo.h"

namespace velastro {

namespace {

// Lines are gathered and written 64 KiB at a time; the rest goes out when the run ends.
class RegistroFile final : public Registro {
public:
    explicit RegistroFile(std::ostream& out) : out_(out) { righe_.reserve(BLOCCO + 4096); }
    ~RegistroFile() override { svuota(); }
    void scrivi(const Evento& e) override {
        e.aggiungi_riga(righe_);
        if (righe_.size() >= BLOCCO) svuota();
    }
    void svuota() {
        out_.write(righe_.data(), static_cast<std::streamsize>(righe_.size()));
        righe_.clear();
    }

private:
    static constexpr size_t BLOCCO = 64 * 1024;
    std::ostream& out_;
    std::string righe_;
};

bool numero_intero(const std::string& s, unsigned long long& out) {
    if (s.empty() || s.size() > 19) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

// A settings file in a private temporary folder, removed at the end: a headless run without
// --settings never touches the player's own file and always starts from the same defaults.
struct FileTemporaneo {
    std::filesystem::path cartella;
    FileTemporaneo() {
        // In memory where the system offers it: a headless run rewrites the file at every deal.
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path();
        pulisci_abbandonate(base);
        std::string modello = (base / ("velastro-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (char* d = mkdtemp(modello.data())) cartella = d;
    }
    // A run killed by a signal cannot remove its folder; the next run removes the folders whose
    // process no longer exists (their names carry the process number).
    static void pulisci_abbandonate(const std::filesystem::path& base) {
        std::error_code ec;
        for (const auto& voce : std::filesystem::directory_iterator(base, ec)) {
            const std::string nome = voce.path().filename().string();
            if (nome.rfind("velastro-", 0) != 0 || !voce.is_directory(ec)) continue;
            const std::string numero = nome.substr(9, nome.find('-', 9) - 9);
            if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos ||
                numero.size() > 9)
                continue;
            const pid_t pid = static_cast<pid_t>(std::stol(numero));
            if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove_all(voce.path(), ec);
        }
    }
    ~FileTemporaneo() {
        std::error_code ec;
        if (!cartella.empty()) std::filesystem::remove_all(cartella, ec);
    }
};

}  // namespace

int headless_main(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> impostazioni, copione, registro;
    unsigned long long seme = 1, mani = 1;
    std::string umano = "auto";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto valore = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") continue;
        if (a == "--settings" && valore(v)) impostazioni = v;
        else if (a == "--script" && valore(v)) copione = v;
        else if (a == "--log" && valore(v)) registro = v;
        else if (a == "--seed" && valore(v) && numero_intero(v, seme)) continue;
        else if (a == "--hands" && valore(v) && numero_intero(v, mani) && mani >= 1) continue;
        else if (a == "--human" && valore(v) && (v == "auto" || v == "random" || v == "none")) umano = v;
        else {
            std::fprintf(stderr, "velastro: bad argument: %s\n", a.c_str());
            return 2;
        }
    }

    std::vector<Azione> azioni;
    if (copione) {
        std::ifstream in(*copione, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "velastro: cannot read the script %s\n", copione->c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string errore;
        auto letto = leggi_copione(ss.str(), &errore);
        if (!letto) {
            std::fprintf(stderr, "velastro: %s\n", errore.c_str());
            return 2;
        }
        azioni = std::move(*letto);
    }

    std::ofstream file_registro;
    std::ostream* out = &std::cout;
    if (registro) {
        file_registro.open(*registro, std::ios::binary | std::ios::trunc);
        if (!file_registro) {
            std::fprintf(stderr, "velastro: cannot write the log %s\n", registro->c_str());
            return 2;
        }
        out = &file_registro;
    }

    FileTemporaneo temporaneo;
    std::unique_ptr<Persona> poi;
    if (umano == "auto") poi = persona_automatica();
    else if (umano == "random") poi = persona_a_caso(seme);
    std::unique_ptr<Persona> persona = persona_da_copione(std::move(azioni), std::move(poi));

    Tavolo t;
    DriverHeadless driver(t, persona.get());
    AudioMuto audio;
    RegistroFile log(*out);
    t.driver = &driver;
    t.audio = &audio;
    t.registro = &log;
    t.seme_partita = seme;
    t.limite_mani = static_cast<int>(std::min<unsigned long long>(mani, 1u << 30));
    t.file_impostazioni = impostazioni ? *impostazioni : temporaneo.cartella / "config.qvz";
    // A headless run never syncs the file to disk: the writes stay atomic (a whole file renamed
    // over the old one), and a power cut loses at most the last deals of a simulation. The
    // window syncs, since there the file is the person's own.
    t.impostazioni_durevoli = false;
    t.pannelli_differiti = true;  // nobody looks at the clock panel
    int stato = 0;
    try {
        t.Form_Load();
        t.Form_Activate();
    } catch (const Uscita&) {
        stato = 0;
    } catch (const Stallo& e) {
        std::fprintf(stderr, "velastro: %s\n", e.what());
        stato = 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velastro: %s\n", e.what());
        stato = 1;
    }
    log.svuota();
    out->flush();
    if (!*out) {
        std::fprintf(stderr, "velastro: writing the log failed\n");
        return 1;
    }
    return stato;
}

}  // namespace velastro
