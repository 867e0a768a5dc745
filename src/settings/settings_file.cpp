#include "settings/settings_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velastro {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMassimoLetto = 64 * 1024;  // the file is ~200 bytes; more is not ours
constexpr std::size_t kRigheFile = 50;
constexpr std::size_t kLunghezzaNome = 9;

// Windows-1252 bytes 80..9F; 0 marks the five bytes the code page leaves undefined.
constexpr char32_t kCp1252Alti[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool byte_indefinito(unsigned char b) {
    return b >= 0x80 && b <= 0x9F && kCp1252Alti[b - 0x80] == 0;
}

bool byte_di_controllo(unsigned char b) { return b < 0x20 || b == 0x7F; }

// Decodes one UTF-8 sequence at s[i]. On success stores the code point and moves i past it;
// on malformed input (bad lead byte, truncated or overlong sequence, surrogate, > 10FFFF)
// moves i past the first byte only and returns false.
bool decodifica_utf8(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    std::size_t n;
    char32_t minimo;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, minimo = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + n > s.size()) {
        ++i;
        return false;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += n;
    return true;
}

bool utf8_valido(std::string_view s) {
    std::size_t i = 0;
    char32_t cp;
    while (i < s.size())
        if (!decodifica_utf8(s, i, cp)) return false;
    return true;
}

// The Windows-1252 byte for a code point, or nothing when the code page has none.
std::optional<unsigned char> cp1252_di(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (unsigned k = 0; k < 32; ++k)
        if (kCp1252Alti[k] != 0 && kCp1252Alti[k] == cp) return static_cast<unsigned char>(0x80 + k);
    return std::nullopt;
}

void aggiungi_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Brings a name in Windows-1252 to the form that survives the file: no control characters,
// no undefined bytes, no leading blanks, at most 9 characters. Applied both when writing and
// when reading, so what is written is exactly what is read back.
std::string normalizza_nome(std::string_view cp1252) {
    std::string out;
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (byte_di_controllo(b) || byte_indefinito(b)) continue;
        if (out.empty() && c == ' ') continue;
        if (out.size() == kLunghezzaNome) break;
        out += c;
    }
    return out;
}

std::string_view senza_blank_iniziali(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A whole line as an integer: blanks around it ignored, an optional sign, decimal digits.
std::optional<long long> numero(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-') return std::nullopt;
    }
    long long v = 0;
    const auto [fine, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || fine != s.data() + s.size()) return std::nullopt;
    return v;
}

// A blank (or the minus sign), the digits, a blank.
std::string numero_scritto(long long v) {
    std::string out(1, v < 0 ? '-' : ' ');
    out += std::to_string(v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
    out += ' ';
    return out;
}

// A line's text as shown in a warning: cut short, bytes outside printable ASCII as \xNN.
std::string mostrata(std::string_view s) {
    static constexpr char kEsa[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size() && i < 24; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out += static_cast<char>(b);
        } else {
            out += "\\x";
            out += kEsa[b >> 4];
            out += kEsa[b & 0xF];
        }
    }
    if (s.size() > 24) out += "...";
    return out + "\"";
}

std::string errore_sistema(const std::string& cosa, const fs::path& p, int codice) {
    return cosa + " " + p.string() + ": " + std::strerror(codice);
}

// Reads at most kMassimoLetto bytes of a regular file. Opening does not block (a FIFO or a
// device put in the file's place is refused, not waited on).
bool leggi_inizio(const fs::path& p, std::string& contenuto, bool& troncato, std::string& errore) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        errore = errore_sistema("impossibile aprire", p, errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errore = "impossibile leggere " + p.string() + ": non e' un file normale";
        ::close(fd);
        return false;
    }
    // Room for what the file holds now (it is about 200 bytes), one byte more to see that it
    // ends there; a file that grows meanwhile is read on up to the limit.
    const auto dimensione = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : std::size_t{0};
    contenuto.resize(std::min(dimensione, kMassimoLetto) + 1);
    std::size_t letti = 0;
    while (letti < contenuto.size()) {
        const ssize_t n = ::read(fd, contenuto.data() + letti, contenuto.size() - letti);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            errore = errore_sistema("errore di lettura in", p, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        letti += static_cast<std::size_t>(n);
        if (letti == contenuto.size() && contenuto.size() <= kMassimoLetto)
            contenuto.resize(std::min(2 * contenuto.size(), kMassimoLetto + 1));
    }
    ::close(fd);
    troncato = letti > kMassimoLetto;
    contenuto.resize(troncato ? kMassimoLetto : letti);
    return true;
}

// Splits into at most kRigheFile lines at LF, trailing CRs removed. A last line without its
// end counts, unless the reading was cut short there (it may be only part of a value).
std::vector<std::string_view> righe(std::string_view s, bool troncato) {
    std::vector<std::string_view> out;
    while (!s.empty() && out.size() < kRigheFile) {
        const auto lf = s.find('\n');
        if (lf == std::string_view::npos && troncato) break;
        std::string_view riga = s.substr(0, lf);
        while (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
        out.push_back(riga);
        if (lf == std::string_view::npos) break;
        s.remove_prefix(lf + 1);
    }
    return out;
}

std::string componi(const DatiImpostazioni& d) {
    std::string out;
    const auto numero_riga = [&out](long long v) { out += numero_scritto(v) + "\r\n"; };
    numero_riga(d.Velocita);
    numero_riga(d.Fruscio);
    numero_riga(d.Musica);
    numero_riga(d.Help_In_Linea);
    for (int g = 1; g <= 3; ++g) out += normalizza_nome(utf8_a_cp1252(d.Nome_Giocatore[g])) + "\r\n";
    numero_riga(d.Opzione_Solo);
    numero_riga(d.Opzione_Solissimo);
    for (int k = 1; k <= 40; ++k) numero_riga(d.Mazzo[k]);
    numero_riga(d.Cartaro);
    return out;
}

bool scrivi_tutto(int fd, std::string_view dati) {
    while (!dati.empty()) {
        const ssize_t n = ::write(fd, dati.data(), dati.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        dati.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a write must replace: a symbolic link is followed so that the link stays.
fs::path destinazione_reale(const fs::path& p) {
    std::error_code ec;
    fs::path cur = p;
    for (int salti = 0; salti < 40 && fs::is_symlink(fs::symlink_status(cur, ec)); ++salti) {
        fs::path bersaglio = fs::read_symlink(cur, ec);
        if (ec) break;
        cur = bersaglio.is_absolute() ? bersaglio : cur.parent_path() / bersaglio;
    }
    return cur;
}

// The writer's process id in a temporary file's name "<file>.tmp-<pid>-<n>", or 0 when the
// name is not one of those.
long pid_del_temporaneo(std::string_view nome, std::string_view prefisso) {
    if (nome.substr(0, prefisso.size()) != prefisso) return 0;
    nome.remove_prefix(prefisso.size());
    long pid = 0;
    const auto [dopo_pid, ec] = std::from_chars(nome.data(), nome.data() + nome.size(), pid);
    if (ec != std::errc{} || pid <= 0 || dopo_pid == nome.data() + nome.size() || *dopo_pid != '-') return 0;
    const std::string_view n = nome.substr(static_cast<std::size_t>(dopo_pid - nome.data()) + 1);
    if (n.empty() || n.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    return pid;
}

// A writer killed between creating its temporary file and the rename leaves the temporary file
// behind. Before its first write to a file, a process removes the ones left beside it by
// processes that no longer exist, and any older than a minute (a write takes milliseconds;
// this also covers a writer on another machine sharing the folder). Once per process and file,
// so that a running game does not list the folder at every deal. Failures are ignored: the
// write itself does not depend on this.
void pulisci_temporanei(const fs::path& cartella, const fs::path& destinazione, pid_t io) {
    static std::mutex guardia;
    static pid_t processo = 0;
    static std::set<fs::path> fatti;
    {
        std::lock_guard<std::mutex> blocco(guardia);
        if (processo != io) {  // a child after fork() starts afresh
            fatti.clear();
            processo = io;
        }
        if (!fatti.insert(destinazione).second) return;
    }
    try {
        const std::string prefisso = destinazione.filename().string() + ".tmp-";
        const std::time_t adesso = std::time(nullptr);
        std::error_code ec;
        for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
            const long pid = pid_del_temporaneo(it->path().filename().string(), prefisso);
            if (pid <= 0 || pid > INT32_MAX) continue;
            struct stat st {};
            if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            const bool scaduto = adesso - st.st_mtime > 60;
            const bool orfano =
                static_cast<pid_t>(pid) != io && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
            if (scaduto || orfano) ::unlink(it->path().c_str());
        }
    } catch (const std::exception&) {
    }
}

bool scrivi_atomico(const fs::path& percorso, const std::string& contenuto, std::string& errore, bool durevole) {
    const fs::path destinazione = destinazione_reale(percorso);
    fs::path cartella = destinazione.parent_path();
    if (cartella.empty()) cartella = ".";
    // The folder is created when the first try shows it missing: a game writes the file at every
    // deal, into a folder that is there.
    const auto crea_cartella = [&]() {
        std::error_code ec;
        fs::create_directories(cartella, ec);
        if (ec || !fs::is_directory(cartella, ec)) {
            errore = "impossibile creare la cartella " + cartella.string() +
                     (ec ? ": " + ec.message() : std::string(": esiste ma non e' una cartella"));
            return false;
        }
        return true;
    };
    const pid_t io = ::getpid();
    pulisci_temporanei(cartella, destinazione, io);

    static std::atomic<unsigned> contatore{0};
    fs::path temporaneo;
    int fd = -1;
    bool cartella_fatta = false;
    for (int tentativo = 0; tentativo < 100 && fd < 0; ++tentativo) {
        temporaneo = cartella / (destinazione.filename().string() + ".tmp-" + std::to_string(io) + "-" +
                                 std::to_string(contatore.fetch_add(1)));
        fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && (errno == ENOENT || errno == ENOTDIR) && !cartella_fatta) {
            if (!crea_cartella()) return false;
            cartella_fatta = true;
            // The folder is new: nothing was left in it by writers killed before.
            continue;
        }
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        errore = errore_sistema("impossibile creare il file temporaneo per", destinazione, errno);
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat vecchio {};
    if (::stat(destinazione.c_str(), &vecchio) == 0 && S_ISREG(vecchio.st_mode))
        (void)::fchmod(fd, vecchio.st_mode & 07777);

    const auto abbandona = [&](const std::string& cosa, const fs::path& p) {
        const int codice = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporaneo.c_str());
        errore = errore_sistema(cosa, p, codice);
        return false;
    };
    // The messages name the file being saved, not the temporary one, whose name changes at every
    // attempt: the game reports a failure that repeats at every deal only once.
    if (!scrivi_tutto(fd, contenuto)) return abbandona("errore di scrittura del file temporaneo per", destinazione);
    if (durevole && ::fsync(fd) != 0)
        return abbandona("errore di sincronizzazione del file temporaneo per", destinazione);
    const int chiuso = ::close(fd);
    fd = -1;
    if (chiuso != 0) return abbandona("errore di chiusura del file temporaneo per", destinazione);
    if (::rename(temporaneo.c_str(), destinazione.c_str()) != 0)
        return abbandona("impossibile sostituire", destinazione);

    // Make the rename itself durable; a failure here no longer endangers either version.
    const int fd_cartella = durevole ? ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd_cartella >= 0) {
        (void)::fsync(fd_cartella);
        ::close(fd_cartella);
    }
    return true;
}

bool cartella_scrivibile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec) && ::access(p.c_str(), W_OK | X_OK) == 0;
}

fs::path cartella_home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long dim = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(dim > 0 ? static_cast<std::size_t>(dim) : 16384);
    struct passwd pw {};
    struct passwd* trovato = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &trovato) == 0 && trovato && pw.pw_dir &&
        *pw.pw_dir)
        return pw.pw_dir;
    return {};
}

const char* const kNomiRighe[10] = {"",          "Velocita",       "Fruscio",          "Musica",
                                    "Help_In_Linea", "Nome_Giocatore 1", "Nome_Giocatore 2", "Nome_Giocatore 3",
                                    "Opzione_Solo", "Opzione_Solissimo"};

std::string riga_n(std::size_t n) { return "riga " + std::to_string(n); }

void leggi_righe(const std::vector<std::string_view>& r, bool utf8, DatiImpostazioni& dati, EsitoLettura& esito) {
    const DatiImpostazioni pred = impostazioni_predefinite();

    // Lines 1-9: a value that cannot be used gives way to its default.
    const auto opzione = [&](std::size_t n, int minimo, int massimo, int predefinito, int& campo) {
        const std::string che = riga_n(n) + " (" + kNomiRighe[n] + "): ";
        if (n > r.size()) {
            esito.avvisi.push_back(che + "mancante, uso " + std::to_string(predefinito));
            campo = predefinito;
            return;
        }
        const auto v = numero(r[n - 1]);
        if (!v || *v < minimo || *v > massimo) {
            esito.avvisi.push_back(che + "valore " + mostrata(r[n - 1]) + " non valido, uso " +
                                   std::to_string(predefinito));
            campo = predefinito;
            return;
        }
        campo = static_cast<int>(*v);
    };
    opzione(1, 1, 3, pred.Velocita, dati.Velocita);
    opzione(2, 0, 1, pred.Fruscio, dati.Fruscio);
    opzione(3, 0, 1, pred.Musica, dati.Musica);
    opzione(4, 1, 2, pred.Help_In_Linea, dati.Help_In_Linea);
    for (std::size_t g = 1; g <= 3; ++g) {
        const std::size_t n = 4 + g;
        const std::string che = riga_n(n) + " (" + kNomiRighe[n] + "): ";
        if (n > r.size()) {
            esito.avvisi.push_back(che + "mancante, uso \"" + pred.Nome_Giocatore[g] + "\"");
            dati.Nome_Giocatore[g] = pred.Nome_Giocatore[g];
            continue;
        }
        std::string grezzo(r[n - 1]);
        if (utf8 && utf8_valido(grezzo)) grezzo = utf8_a_cp1252(grezzo);
        const std::string nome = normalizza_nome(grezzo);
        if (nome != senza_blank_iniziali(grezzo))
            esito.avvisi.push_back(che + "nome " + mostrata(r[n - 1]) +
                                   " accorciato a 9 caratteri o ripulito da caratteri non validi");
        dati.Nome_Giocatore[g] = cp1252_a_utf8(nome);
    }
    opzione(8, 1, 2, pred.Opzione_Solo, dati.Opzione_Solo);
    opzione(9, 1, 2, pred.Opzione_Solissimo, dati.Opzione_Solissimo);

    // Lines 10-50: a value that cannot be used is skipped and keeps its previous content.
    if (r.size() > 9 && r.size() < kRigheFile)
        esito.avvisi.push_back("il file finisce alla riga " + std::to_string(r.size()) + ": i valori delle righe " +
                               std::to_string(r.size() + 1) + "-50 restano quelli di prima");
    for (std::size_t k = 1; k <= 40; ++k) {
        const std::size_t n = 9 + k;
        if (n > r.size()) break;
        const auto v = numero(r[n - 1]);
        if (!v || *v < 0 || *v > 40) {
            esito.avvisi.push_back(riga_n(n) + " (Mazzo " + std::to_string(k) + "): valore " + mostrata(r[n - 1]) +
                                   " non valido, resta " + std::to_string(dati.Mazzo[k]));
            continue;
        }
        dati.Mazzo[k] = static_cast<int16_t>(*v);
    }
    if (r.size() >= kRigheFile) {
        const auto v = numero(r[kRigheFile - 1]);
        if (v && *v >= 1 && *v <= 3)
            dati.Cartaro = static_cast<int>(*v);
        else if (!v || *v != 0)  // 0: no dealer saved yet, nothing to say
            esito.avvisi.push_back("riga 50 (Cartaro): valore " + mostrata(r[kRigheFile - 1]) +
                                   " non valido, resta " + std::to_string(dati.Cartaro));
    }
}

}  // namespace

DatiImpostazioni impostazioni_predefinite() {
    DatiImpostazioni d;
    d.Nome_Giocatore = {"", "Luca", "Bruno", "Carla"};
    return d;
}

std::string utf8_a_cp1252(const std::string& utf8, bool* tutto_rappresentabile) {
    std::string out;
    out.reserve(utf8.size());
    bool tutto = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::optional<unsigned char> b;
        if (decodifica_utf8(utf8, i, cp)) b = cp1252_di(cp);
        if (!b) {
            tutto = false;
            out += '?';
        } else {
            out += static_cast<char>(*b);
        }
    }
    if (tutto_rappresentabile) *tutto_rappresentabile = tutto;
    return out;
}

std::string cp1252_a_utf8(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F) {
            if (kCp1252Alti[b - 0x80] != 0) aggiungi_utf8(out, kCp1252Alti[b - 0x80]);
        } else {
            aggiungi_utf8(out, b);
        }
    }
    return out;
}

bool nome_valido(const std::string& utf8) {
    if (!utf8.empty() && utf8.front() == ' ') return false;
    std::size_t i = 0;
    std::size_t caratteri = 0;
    while (i < utf8.size()) {
        char32_t cp;
        if (!decodifica_utf8(utf8, i, cp)) return false;
        const auto b = cp1252_di(cp);
        if (!b || byte_di_controllo(*b) || ++caratteri > kLunghezzaNome) return false;
    }
    return true;
}

EsitoLettura Set_Read(const fs::path& percorso, DatiImpostazioni& dati) {
    EsitoLettura esito;
    try {
        std::string contenuto;
        bool troncato = false;
        std::string errore;
        esito.file_trovato = leggi_inizio(percorso, contenuto, troncato, errore);
        if (!esito.file_trovato) {
            const DatiImpostazioni pred = impostazioni_predefinite();
            dati.Velocita = pred.Velocita;
            dati.Fruscio = pred.Fruscio;
            dati.Musica = pred.Musica;
            dati.Help_In_Linea = pred.Help_In_Linea;
            for (int g = 1; g <= 3; ++g) dati.Nome_Giocatore[g] = pred.Nome_Giocatore[g];
            dati.Opzione_Solo = pred.Opzione_Solo;
            dati.Opzione_Solissimo = pred.Opzione_Solissimo;
            esito.avvisi.push_back(errore + "; opzioni e nomi predefiniti");
        } else {
            std::string_view testo = contenuto;
            const bool utf8 = testo.substr(0, 3) == "\xEF\xBB\xBF";
            if (utf8) testo.remove_prefix(3);
            leggi_righe(righe(testo, troncato), utf8, dati, esito);
        }
    } catch (const std::exception& e) {
        esito.avvisi.push_back(std::string("lettura delle impostazioni interrotta: ") + e.what());
    }
    esito.Mano_Salvata = dati.Mazzo[1] != 0;
    std::array<bool, 41> visto{};
    esito.mazzo_completo = true;
    for (int k = 1; k <= 40; ++k) {
        const int c = dati.Mazzo[k];
        if (c < 1 || c > 40 || visto[c]) {
            esito.mazzo_completo = false;
            break;
        }
        visto[c] = true;
    }
    return esito;
}

bool Set_Write(const fs::path& percorso, const DatiImpostazioni& dati, std::string* errore, bool durevole) {
    std::string messaggio;
    bool ok = false;
    try {
        ok = scrivi_atomico(percorso, componi(dati), messaggio, durevole);
    } catch (const std::exception& e) {
        messaggio = std::string("scrittura delle impostazioni non riuscita: ") + e.what();
    }
    if (!ok && errore) *errore = messaggio;
    return ok;
}

bool scrivi_file_atomico(const fs::path& percorso, const std::string& contenuto, std::string* errore, bool durevole) {
    std::string messaggio;
    bool ok = false;
    try {
        ok = scrivi_atomico(percorso, contenuto, messaggio, durevole);
    } catch (const std::exception& e) {
        messaggio = std::string("scrittura di ") + percorso.string() + " non riuscita: " + e.what();
    }
    if (!ok && errore) *errore = messaggio;
    return ok;
}

bool leggi_file_limitato(const fs::path& percorso, std::string& contenuto, bool* troncato, std::string* errore) {
    bool tagliato = false;
    std::string messaggio;
    bool ok = false;
    try {
        ok = leggi_inizio(percorso, contenuto, tagliato, messaggio);
    } catch (const std::exception& e) {
        messaggio = std::string("lettura di ") + percorso.string() + " non riuscita: " + e.what();
    }
    if (troncato) *troncato = tagliato;
    if (!ok && errore) *errore = messaggio;
    return ok;
}

fs::path percorso_impostazioni(const std::optional<fs::path>& override_path, const fs::path& cartella_programma) {
    if (override_path && !override_path->empty()) return *override_path;
    if (cartella_scrivibile(cartella_programma)) return cartella_programma / "config.qvz";
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "velastro" / "config.qvz";
    if (const fs::path home = cartella_home(); !home.empty()) return home / ".config" / "velastro" / "config.qvz";
    return "config.qvz";
}

fs::path percorso_opzioni(const fs::path& file_impostazioni) {
    // A settings file that is itself called velastro.ini must not share its name with the second one.
    const char* nome = file_impostazioni.filename() == "velastro.ini" ? "velastro-opzioni.ini" : "velastro.ini";
    return file_impostazioni.parent_path() / nome;
}

fs::path cartella_dati_utente() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "velastro";
    if (const fs::path home = cartella_home(); !home.empty()) return home / ".local" / "share" / "velastro";
    return {};
}

}  // namespace velastro
