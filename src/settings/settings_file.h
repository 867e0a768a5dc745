#pragma once
// The settings file "config.qvz": the options, the three player names and the last deal
// (deck order as dealt and its dealer), 50 lines of 8-bit Windows-1252 text ended by CR LF.
//
//   line  1      Velocita           1..3  (1 Bassa, 2 Media, 3 Alta)
//   line  2      Fruscio            0..1
//   line  3      Musica             0..1
//   line  4      Help_In_Linea      1..2  (1 Si, 2 No)
//   lines 5..7   Nome_Giocatore 1..3, bare text, at most 9 characters
//   line  8      Opzione_Solo       1..2  (1 Si, 2 No)
//   line  9      Opzione_Solissimo  1..2
//   lines 10..49 Mazzo 1..40        0..40 (all 0 while no deal has been saved)
//   line  50     Cartaro            1..3
//
// A number is written as a blank (or a minus sign), its digits and a blank: " 2 ".
// The file is read line by line, so a comma or a double quote inside a name stays part of
// the name and never shifts the values that follow it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velastro {

// The 50 values of the settings file. Names are UTF-8 in memory.
struct DatiImpostazioni {
    int Velocita = 2;          // 1 Bassa, 2 Media, 3 Alta
    int Fruscio = 1;           // 0 No, 1 Si
    int Musica = 0;            // 0 off, 1 on
    int Help_In_Linea = 1;     // 1 Si, 2 No
    std::array<std::string, 4> Nome_Giocatore{};  // [1..3]; [0] unused
    int Opzione_Solo = 2;      // 1 Si, 2 No
    int Opzione_Solissimo = 2; // 1 Si, 2 No
    std::array<int16_t, 41> Mazzo{};  // [1..40] deck order of the last deal as dealt; [0] unused, 0
    int Cartaro = 0;           // 1..3 dealer of the last deal (0 = none yet)

    friend bool operator==(const DatiImpostazioni&, const DatiImpostazioni&) = default;
};

// The options and names of a fresh installation: speed Media, rustle on, music off, online
// help on, Solo and Solissimo off, players "Luca", "Bruno", "Carla"; no saved deal.
DatiImpostazioni impostazioni_predefinite();

struct EsitoLettura {
    bool file_trovato = false;   // the file could be opened and read
    bool Mano_Salvata = false;   // Mazzo[1] != 0 after reading
    // Mazzo[1..40] holds each card 1..40 exactly once after reading. A replay should only be
    // offered from a complete deck: Mano_Salvata alone looks at the first position only.
    bool mazzo_completo = false;
    std::vector<std::string> avvisi;  // one line per value that was missing or invalid
};

// Reads `percorso` into `dati`.
// Lines 1-9: a missing, non-numeric or out-of-range value gets its default (see
// impostazioni_predefinite); an empty name line is an empty name. Lines 10-50: a missing,
// unreadable or out-of-range value keeps what `dati` held before; a 0 on line 50 means "no
// dealer saved" and also keeps the previous dealer. A file that ends right after line 9 is
// a file without a saved deal and draws no warning.
// A missing or unreadable file: lines 1-9 all defaults, deck and dealer kept, file_trovato false.
// Names: leading blanks and control characters are removed, at most 9 characters are kept,
// bytes that Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) are dropped; every name read
// therefore satisfies nome_valido. Files with LF-only endings are accepted, a leading UTF-8
// byte-order mark marks a file saved as UTF-8 by an editor (its names are then read as UTF-8).
// Only the first 64 KiB are looked at. Never throws.
EsitoLettura Set_Read(const std::filesystem::path& percorso, DatiImpostazioni& dati);

// Writes all 50 lines atomically: a temporary file in the same folder, flushed and synced,
// then renamed over the old file, so a failure at any point leaves the old file whole.
// Before its first write to a file a process removes the temporary files ("<file>.tmp-<pid>-<n>")
// that writers killed before their rename left beside it: those of processes that no longer
// exist and any older than a minute.
// Creates the folder if missing; a symbolic link at `percorso` is followed and its target
// replaced. Names are stored so that they read back unchanged: characters outside
// Windows-1252 become '?', control characters and leading blanks are left out, and only the
// first 9 characters are kept. Returns false with a message in *errore on failure; never throws.
// `durevole` false skips the flushes to disk (the rename stays atomic for the running system):
// for headless runs, whose files are simulations, not a person's settings.
bool Set_Write(const std::filesystem::path& percorso, const DatiImpostazioni& dati,
               std::string* errore = nullptr, bool durevole = true);

// Where the file lives: `override_path` if given; else "config.qvz" in `cartella_programma`
// when that folder exists and is writable; else $XDG_CONFIG_HOME/velastro/config.qvz when
// XDG_CONFIG_HOME is an absolute path; else $HOME/.config/velastro/config.qvz (HOME from the
// password database when unset); else "config.qvz" in the working folder.
std::filesystem::path percorso_impostazioni(const std::optional<std::filesystem::path>& override_path,
                                            const std::filesystem::path& cartella_programma);

// The second settings file, for the options beyond those of config.qvz: "velastro.ini" in the
// folder of `file_impostazioni` (so --settings PATH puts it beside PATH).
std::filesystem::path percorso_opzioni(const std::filesystem::path& file_impostazioni);

// The folder of the person's own records (statistics, the match in progress):
// $XDG_DATA_HOME/velastro when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/velastro
// (HOME from the password database when unset); empty when there is no home folder.
std::filesystem::path cartella_dati_utente();

// Windows-1252 <-> UTF-8. A character Windows-1252 cannot hold, and every byte of malformed
// UTF-8, becomes '?' (and *tutto_rappresentabile is set to false). The five bytes that
// Windows-1252 leaves undefined (81, 8D, 8F, 90, 9D) are dropped.
std::string utf8_a_cp1252(const std::string& utf8, bool* tutto_rappresentabile = nullptr);
std::string cp1252_a_utf8(const std::string& cp1252);

// True when a name can be stored and read back unchanged: valid UTF-8, at most 9 characters,
// each one representable in Windows-1252, no control characters, no leading blank.
// Commas and double quotes are allowed.
bool nome_valido(const std::string& utf8);

// The writer and reader behind the settings file, for the game's other small files.
// scrivi_file_atomico: `contenuto` replaces the file whole, as Set_Write does (temporary file,
// flush, rename; folder created; a symbolic link followed; stale temporary files cleared).
// leggi_file_limitato: at most the first 64 KiB of a regular file (*troncato when there was
// more); a FIFO, device or folder in the file's place is refused without blocking.
// Both return false with a message in *errore; neither throws.
bool scrivi_file_atomico(const std::filesystem::path& percorso, const std::string& contenuto,
                         std::string* errore = nullptr, bool durevole = true);
bool leggi_file_limitato(const std::filesystem::path& percorso, std::string& contenuto, bool* troncato = nullptr,
                         std::string* errore = nullptr);

}  // namespace velastro
