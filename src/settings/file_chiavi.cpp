/*
 * Parses, edits and writes a line-based key=value text kept as entries of `righe_`, comment and
 * blank lines and unknown keys in their order. leggi reads a bounded file, drops a cut last line
 * and hands the text to da_testo, which checks each line and stores keys through imposta, so a
 * repeated key overwrites its entry in place. Getters find the key's entry and parse its text;
 * setters all go through imposta, which checks the key and blanks control bytes; testo rebuilds
 * the file and scrivi passes it to scrivi_file_atomico.
 */
#include "settings/file_chiavi.h"

#include <charconv>

#include "settings/settings_file.h"

namespace velastro {

namespace {

bool spazio_chiavi(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed; carriage returns are stripped in da_testo.
std::string_view ripulita(std::string_view s) {
    while (!s.empty() && spazio_chiavi(s.front())) s.remove_prefix(1);
    while (!s.empty() && spazio_chiavi(s.back())) s.remove_suffix(1);
    return s;
}

// Well-formed UTF-8 without control characters other than tab.
bool testo_valido(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            // C0 controls other than tab, and DEL, are refused.
            if ((b < 0x20 && b != '\t') || b == 0x7F) return false;
            ++i;
            continue;
        }
        size_t n;
        char32_t cp, minimo;
        // The lead byte gives the length, its payload bits and the smallest code point allowed, so
        // overlong forms fail: C0 80 decodes to 0, below 0x80. A stray continuation byte or F8..FF
        // is refused.
        if ((b & 0xE0) == 0xC0) n = 2, cp = b & 0x1F, minimo = 0x80;
        else if ((b & 0xF0) == 0xE0) n = 3, cp = b & 0x0F, minimo = 0x800;
        else if ((b & 0xF8) == 0xF0) n = 4, cp = b & 0x07, minimo = 0x10000;
        else return false;
        // A sequence cut short by the end of the line is refused.
        if (i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Also refused: surrogates, anything past U+10FFFF, and the C1 controls U+0080..U+009F.
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp < 0xA0)) return false;
        i += n;
    }
    return true;
}

std::optional<long long> numero_chiavi(std::string_view s) {
    s = ripulita(s);
    // from_chars takes no '+', so one is removed here and a second, as in "++5", fails.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    long long v = 0;
    const auto [fine, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow gives an error code and trailing text such as "12a" stops short of the end; both
    // give nothing.
    if (ec != std::errc{} || fine != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

bool FileChiavi::chiave_valida(std::string_view chiave) {
    if (chiave.empty() || chiave.size() > 64) return false;
    for (char c : chiave)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-'))
            return false;
    return true;
}

FileChiavi FileChiavi::da_testo(std::string_view testo, Esito* esito) {
    FileChiavi f;
    // A byte-order mark is skipped only at the very start.
    if (testo.substr(0, 3) == "\xEF\xBB\xBF") testo.remove_prefix(3);
    int numero_riga = 0;
    while (!testo.empty()) {
        const size_t lf = testo.find('\n');
        std::string_view riga = testo.substr(0, lf);
        // A last line with no LF takes the rest of the text.
        testo.remove_prefix(lf == std::string_view::npos ? testo.size() : lf + 1);
        ++numero_riga;
        while (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        const auto danneggiata = [&](const char* perche) {
            if (!esito) return;
            ++esito->righe_danneggiate;
            esito->avvisi.push_back("riga " + std::to_string(numero_riga) + ": " + perche);
        };
        if (!testo_valido(riga)) {
            danneggiata("caratteri non validi");
            continue;
        }
        const std::string_view pulita = ripulita(riga);
        if (pulita.empty() || pulita.front() == '#') {
            // Stored with an empty key and the untrimmed line, so testo writes it back as read,
            // less its CRs.
            f.righe_.push_back({"", std::string(riga)});
            continue;
        }
        // Split at the first '=', so "a=b=c" gives key a and value "b=c".
        const size_t uguale = pulita.find('=');
        if (uguale == std::string_view::npos) {
            danneggiata("manca '='");
            continue;
        }
        const std::string_view chiave = ripulita(pulita.substr(0, uguale));
        if (!chiave_valida(chiave)) {
            danneggiata("chiave non valida");
            continue;
        }
        // Through imposta, a key given twice keeps its first place and its last value.
        f.imposta(chiave, ripulita(pulita.substr(uguale + 1)));
    }
    return f;
}

FileChiavi FileChiavi::leggi(const std::filesystem::path& percorso, Esito* esito) {
    std::string contenuto, errore;
    bool troncato = false;
    if (!leggi_file_limitato(percorso, contenuto, &troncato, &errore)) {
        if (esito) {
            std::error_code ec;
            // A file that is simply not there yet is no news.
            if (std::filesystem::symlink_status(percorso, ec).type() != std::filesystem::file_type::not_found)
                esito->avvisi.push_back(errore);
        }
        return {};
    }
    if (esito) esito->trovato = true;
    std::string_view testo = contenuto;
    // A file larger than anything written here: keep only its whole lines.
    if (troncato) testo = testo.substr(0, testo.rfind('\n') == std::string_view::npos ? 0 : testo.rfind('\n') + 1);
    return da_testo(testo, esito);
}

std::optional<std::string> FileChiavi::valore(std::string_view chiave) const {
    for (const Riga& r : righe_)
        if (!r.chiave.empty() && r.chiave == chiave) return r.testo;
    return std::nullopt;
}

std::optional<bool> FileChiavi::si_no(std::string_view chiave) const {
    const auto v = valore(chiave);
    if (!v) return std::nullopt;
    std::string minuscolo;
    // Only ASCII letters are lowered: "SI" reads as true, "Sì" as nothing.
    for (char c : *v) minuscolo += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (minuscolo == "si" || minuscolo == "1") return true;
    if (minuscolo == "no" || minuscolo == "0") return false;
    return std::nullopt;
}

std::optional<long long> FileChiavi::intero(std::string_view chiave) const {
    const auto v = valore(chiave);
    if (!v) return std::nullopt;
    return numero_chiavi(*v);
}

std::optional<std::vector<long long>> FileChiavi::interi(std::string_view chiave) const {
    const auto v = valore(chiave);
    if (!v) return std::nullopt;
    std::vector<long long> out;
    std::string_view resto = *v;
    for (;;) {
        const size_t virgola = resto.find(',');
        // "1, 2,3" gives {1,2,3}; an empty value or a trailing comma makes a piece parse to
        // nothing, so the whole result is nothing, never an empty list.
        const auto n = numero_chiavi(resto.substr(0, virgola));
        if (!n) return std::nullopt;
        out.push_back(*n);
        if (virgola == std::string_view::npos) break;
        resto.remove_prefix(virgola + 1);
    }
    return out;
}

void FileChiavi::imposta(std::string_view chiave, std::string_view valore) {
    if (!chiave_valida(chiave)) return;
    std::string v(ripulita(valore));
    for (char& c : v)
        if ((static_cast<unsigned char>(c) < 0x20) || c == 0x7F) c = ' ';
    for (Riga& r : righe_)
        if (r.chiave == chiave) {
            // An existing key is updated where it stands.
            r.testo = std::move(v);
            return;
        }
    righe_.push_back({std::string(chiave), std::move(v)});
}

void FileChiavi::imposta_interi(std::string_view chiave, const std::vector<long long>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    imposta(chiave, s);
}

void FileChiavi::togli(std::string_view chiave) {
    // The empty-key test spares comment and blank lines.
    std::erase_if(righe_, [&](const Riga& r) { return !r.chiave.empty() && r.chiave == chiave; });
}

std::vector<std::string> FileChiavi::chiavi() const {
    std::vector<std::string> out;
    for (const Riga& r : righe_)
        if (!r.chiave.empty()) out.push_back(r.chiave);
    return out;
}

std::string FileChiavi::testo() const {
    std::string out;
    // Every entry, the last included, ends with LF; carriage returns are not restored.
    for (const Riga& r : righe_) out += (r.chiave.empty() ? r.testo : r.chiave + "=" + r.testo) + "\n";
    return out;
}

bool FileChiavi::scrivi(const std::filesystem::path& percorso, std::string* errore, bool durevole) const {
    return scrivi_file_atomico(percorso, testo(), errore, durevole);
}

}  // namespace velastro
