#pragma once
// A small text file of `key=value` lines in UTF-8: the second settings file beside config.qvz
// and the person's records in the data folder (statistics, the match in progress).
//
//   # a comment            kept as it is on rewrite, like blank lines
//   velocita_rapida=si     a key: letters, digits, '_', '.', '-'; blanks around key and value ignored
//
// Reading never fails: a missing file is an empty one; a line that is not `key=value` (no '=',
// a bad key, malformed UTF-8, control characters) is damaged and left out, so its key falls back
// to the caller's default; a key given twice takes its last value. Keys the caller does not know
// are kept and written back, in their place, so that a later version's options survive an
// earlier version's rewrite. Writing replaces the file atomically, as config.qvz is written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velastro {

class FileChiavi {
public:
    struct Esito {
        bool trovato = false;           // the file existed and could be read
        int righe_danneggiate = 0;      // lines left out
        std::vector<std::string> avvisi;  // one per line left out, and why the file could not be read
    };

    // Reads `percorso` (its first 64 KiB; a last line cut there is left out).
    static FileChiavi leggi(const std::filesystem::path& percorso, Esito* esito = nullptr);
    static FileChiavi da_testo(std::string_view testo, Esito* esito = nullptr);

    static bool chiave_valida(std::string_view chiave);

    std::optional<std::string> valore(std::string_view chiave) const;
    // "si"/"no" (also "1"/"0"; any case); nothing when the key is missing or holds something else.
    std::optional<bool> si_no(std::string_view chiave) const;
    // A decimal integer; nothing when missing, malformed or out of the range of long long.
    std::optional<long long> intero(std::string_view chiave) const;
    // Comma-separated decimal integers, blanks allowed around each; nothing when any is malformed.
    std::optional<std::vector<long long>> interi(std::string_view chiave) const;

    // Sets a key (appended at the end when new). A key that is not valid is ignored; control
    // characters in the value become blanks, so the value stays on its line.
    void imposta(std::string_view chiave, std::string_view valore);
    void imposta_si_no(std::string_view chiave, bool v) { imposta(chiave, v ? "si" : "no"); }
    void imposta_intero(std::string_view chiave, long long v) { imposta(chiave, std::to_string(v)); }
    void imposta_interi(std::string_view chiave, const std::vector<long long>& v);
    void togli(std::string_view chiave);
    std::vector<std::string> chiavi() const;

    // The file's text: one line per entry, LF endings.
    std::string testo() const;
    bool scrivi(const std::filesystem::path& percorso, std::string* errore = nullptr, bool durevole = true) const;

private:
    struct Riga {
        std::string chiave;  // empty for a comment or blank line, kept in `testo`
        std::string testo;   // the value, or the whole comment line
    };
    std::vector<Riga> righe_;
};

}  // namespace velastro
