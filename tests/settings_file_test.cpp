#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velastro {
// Readable failure output for the settings record.
void PrintTo(const DatiImpostazioni& d, std::ostream* os) {
    *os << "{vel " << d.Velocita << " fru " << d.Fruscio << " mus " << d.Musica << " help " << d.Help_In_Linea
        << " nomi [" << d.Nome_Giocatore[1] << "|" << d.Nome_Giocatore[2] << "|" << d.Nome_Giocatore[3] << "] solo "
        << d.Opzione_Solo << " solissimo " << d.Opzione_Solissimo << " mazzo";
    // Only positions 1 to 40 are printed, since the tests fill and compare only those. Google Test
    // finds this PrintTo by argument lookup in the record's namespace and uses it when an
    // EXPECT_EQ on two records fails.
    for (int k = 1; k <= 40; ++k) *os << " " << d.Mazzo[k];
    *os << " cartaro " << d.Cartaro << "}";
}
}  // namespace velastro

namespace {

namespace fs = std::filesystem;
using namespace velastro;

// A private temporary folder that lives for one scope and is removed with everything in it at the
// end.
class CartellaTemp {
public:
    CartellaTemp() {
        // mkdtemp replaces the trailing six X's in place, so the template must be a writable
        // buffer; data() on a non-const std::string gives one.
        std::string modello = (fs::temp_directory_path() / "velastro-impostazioni-XXXXXX").string();
        if (::mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp");
        p_ = modello;
    }
    // Errors go to an error_code throughout, so the destructor never throws.
    ~CartellaTemp() {
        std::error_code ec;
        // Tests chmod folders to 0555 and may stop before restoring them. Giving the owner full
        // rights on every folder first lets remove_all delete their entries.
        for (auto it = fs::recursive_directory_iterator(p_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(p_, ec);
    }
    // Returns the folder's own path, as in dir().
    const fs::path& operator()() const { return p_; }
    fs::path operator/(const char* nome) const { return p_ / nome; }
    // Names of the folder's direct entries, sorted so a test can compare them with a fixed list,
    // for example to prove no temporary file was left.
    std::vector<std::string> contenuto() const {
        std::vector<std::string> nomi;
        for (const auto& e : fs::directory_iterator(p_)) nomi.push_back(e.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }

private:
    fs::path p_;
};

// Sets or unsets an environment variable for one scope.
class VariabileAmbiente {
public:
    // A previous value is saved in prima_ only if the variable was set. A nullopt valore unsets
    // the variable instead of setting it to empty.
    VariabileAmbiente(const char* nome, std::optional<std::string> valore) : nome_(nome) {
        if (const char* v = std::getenv(nome)) prima_ = v;
        if (valore)
            ::setenv(nome, valore->c_str(), 1);
        else
            ::unsetenv(nome);
    }
    // Restores the earlier state exactly: a variable that was absent before is unset again, not
    // left empty.
    ~VariabileAmbiente() {
        if (prima_)
            ::setenv(nome_, prima_->c_str(), 1);
        else
            ::unsetenv(nome_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object. The tests pass string
    // literals.
    const char* nome_;
    std::optional<std::string> prima_;
};

// Binary mode keeps every CR byte, so a test can compare line ends exactly. A file that cannot be
// opened gives an empty string.
std::string leggi_byte(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Truncates, so the new bytes replace any longer earlier content completely.
void scrivi_byte(const fs::path& p, const std::string& s) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << s;
}

// Every line gets the ending, the last one too. For example {"a", "b"} gives "a\r\nb\r\n", the
// same CRLF layout the writer produces.
std::string unisci(const std::vector<std::string>& righe, const std::string& fine = "\r\n") {
    std::string out;
    for (const auto& r : righe) out += r + fine;
    return out;
}

// Anna, Bruno and Carla at speed 3 with Solo on, a deck in order and player 2 dealing.
DatiImpostazioni esempio() {
    DatiImpostazioni d;
    d.Velocita = 3;
    d.Fruscio = 1;
    d.Musica = 0;
    d.Help_In_Linea = 1;
    // Index 0 of the names, like index 0 of Mazzo, is never stored in the file. Players are 1 to
    // 3.
    d.Nome_Giocatore = {"", "Anna", "Bruno", "Carla"};
    d.Opzione_Solo = 1;
    d.Opzione_Solissimo = 2;
    // An ordered deck has position 1 not 0, which the reader treats as a saved deal.
    for (int k = 1; k <= 40; ++k) d.Mazzo[k] = static_cast<int16_t>(k);
    d.Cartaro = 2;
    return d;
}

// Every option away from its default, so a value that falls back to the default shows.
DatiImpostazioni base() {
    DatiImpostazioni d;
    d.Velocita = 3;
    d.Fruscio = 0;
    d.Musica = 1;
    d.Help_In_Linea = 2;
    d.Nome_Giocatore = {"", "Dario", "Elena", "Fabio"};
    d.Opzione_Solo = 1;
    d.Opzione_Solissimo = 1;
    // A reversed deck, 40 down to 1, so every position differs from the ordered deck of
    // prima_della_lettura().
    for (int k = 1; k <= 40; ++k) d.Mazzo[k] = static_cast<int16_t>(41 - k);
    d.Cartaro = 3;
    return d;
}

// A number line's text, built by hand: blank, digits, blank.
std::string numero(int v) {
    std::string s(1, ' ');
    s += std::to_string(v);
    s += ' ';
    return s;
}

// The 50 lines of base() as text, to be altered by a test.
std::vector<std::string> righe_base() {
    // Same order as the fields of base(): speed, Fruscio, Musica, Help_In_Linea, three names,
    // Solo, Solissimo. Index i holds file line i + 1.
    std::vector<std::string> r = {" 3 ", " 0 ", " 1 ", " 2 ", "Dario", "Elena", "Fabio", " 1 ", " 1 "};
    for (int k = 1; k <= 40; ++k) r.push_back(numero(41 - k));
    r.push_back(" 3 ");
    return r;
}

// What a reader held before: a different deck (in order) and dealer 1.
DatiImpostazioni prima_della_lettura() {
    // Starting from the defaults gives options that differ from base(), and the names x, y, z show
    // whether a name line was read.
    DatiImpostazioni d = impostazioni_predefinite();
    d.Nome_Giocatore = {"", "x", "y", "z"};
    for (int k = 1; k <= 40; ++k) d.Mazzo[k] = static_cast<int16_t>(k);
    d.Cartaro = 1;
    return d;
}

class FileImpostazioni : public ::testing::Test {
protected:
    CartellaTemp dir;
    // dir is declared before file, so it is built first and the path can be formed from it.
    fs::path file = dir / "config.qvz";

    // The raw bytes replace the file, and then the file is read into dati. Whatever the reader
    // keeps comes from dati's earlier content.
    EsitoLettura leggi_testo(const std::string& testo, DatiImpostazioni& dati) {
        scrivi_byte(file, testo);
        return Set_Read(file, dati);
    }
};

// One warning per line, for readable failure messages.
std::string testo_avvisi(const EsitoLettura& e) {
    std::string s;
    for (const auto& a : e.avvisi) s += a + "\n";
    return s;
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST_F(FileImpostazioni, ExampleIsWrittenByteForByte) {
    // The exact bytes expected for esempio(): numbers have a blank on each side, names stand bare,
    // and each line ends in CRLF.
    std::string atteso = " 3 \r\n 1 \r\n 0 \r\n 1 \r\nAnna\r\nBruno\r\nCarla\r\n 1 \r\n 2 \r\n";
    for (int k = 1; k <= 40; ++k) atteso += numero(k) + "\r\n";
    atteso += " 2 \r\n";

    std::string errore;
    ASSERT_TRUE(Set_Write(file, esempio(), &errore)) << errore;
    EXPECT_EQ(leggi_byte(file), atteso);

    // A negative number carries its minus sign in place of the leading blank.
    DatiImpostazioni d = esempio();
    d.Mazzo[40] = -5;
    ASSERT_TRUE(Set_Write(file, d));
    const std::string scritto = leggi_byte(file);
    EXPECT_NE(scritto.find("\r\n-5 \r\n 2 \r\n"), std::string::npos);
}

TEST_F(FileImpostazioni, NamesThatCannotBeStoredAreWrittenSoTheyReadBackTheSame) {
    // A line break inside a name in memory must not push the later values to other lines.
    DatiImpostazioni d = esempio();
    // A name with CR LF inside, one with leading blanks and one of twelve characters. They are
    // expected back as the two halves joined, without the blanks, and cut to nine characters.
    d.Nome_Giocatore = {"", "An\r\nna", "  Bruno", "Massimiliano"};
    ASSERT_TRUE(Set_Write(file, d));
    const std::string scritto = leggi_byte(file);
    EXPECT_NE(scritto.find("\r\nAnna\r\nBruno\r\nMassimili\r\n 1 \r\n"), std::string::npos);

    DatiImpostazioni letto;
    const EsitoLettura esito = Set_Read(file, letto);
    // The writer already made the names storable, so reading them back raises no warning.
    EXPECT_TRUE(esito.avvisi.empty()) << testo_avvisi(esito);
    EXPECT_EQ(letto.Nome_Giocatore, (std::array<std::string, 4>{"", "Anna", "Bruno", "Massimili"}));
    EXPECT_EQ(letto.Mazzo, d.Mazzo);

    // Characters outside the code page become '?'.
    d.Nome_Giocatore = {"", "Łukasz", "Zoë", "漢字"};
    ASSERT_TRUE(Set_Write(file, d));
    Set_Read(file, letto);
    EXPECT_EQ(letto.Nome_Giocatore, (std::array<std::string, 4>{"", "?ukasz", "Zoë", "??"}));
}

TEST_F(FileImpostazioni, WriteThenReadGivesEveryValueBack) {
    struct Caso {
        const char* descrizione;
        std::array<std::string, 4> nomi;
    };
    // Every name set here passes nome_valido, so each must come back exactly.
    const Caso casi[] = {
        {"plain", {"", "Anna", "Bruno", "Carla"}},
        {"accented", {"", "àèùìòé", "Niccolò", "Noè"}},
        {"nine accented characters", {"", "ÀàÈèÉéÌìÒ", "ùùùùùùùùù", "ééééééééé"}},
        {"comma and double quote", {"", "De,Luca", "\"Bo\"", "a,\"b\",c"}},
        {"line of only separators", {"", ",", "\"", ",,\"\","}},
        {"empty names", {"", "", "", ""}},
        {"inner and trailing blanks", {"", "Di Maio", "Bo ", "A  B"}},
        {"code page extras", {"", "€uro", "Šœž—…", "Ÿ‰™"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        DatiImpostazioni d = base();
        d.Nome_Giocatore = c.nomi;
        // Guards the case itself: a name that nome_valido rejects could not be expected back
        // unchanged.
        for (int g = 1; g <= 3; ++g) ASSERT_TRUE(nome_valido(c.nomi[g])) << c.nomi[g];
        std::string errore;
        ASSERT_TRUE(Set_Write(file, d, &errore)) << errore;

        // Reading into a record whose every field differs from d proves that each value was really
        // read, not left equal by chance.
        DatiImpostazioni letto = prima_della_lettura();
        const EsitoLettura esito = Set_Read(file, letto);
        EXPECT_TRUE(esito.file_trovato);
        // The saved deal counts because base()'s deck has 40 at position 1.
        EXPECT_TRUE(esito.Mano_Salvata);
        EXPECT_TRUE(esito.mazzo_completo);
        EXPECT_TRUE(esito.avvisi.empty()) << testo_avvisi(esito);
        EXPECT_EQ(letto, d);
    }
    // The other speeds and dealers as well.
    for (int v = 1; v <= 3; ++v) {
        DatiImpostazioni d = esempio();
        d.Velocita = v;
        d.Cartaro = v;
        d.Fruscio = d.Musica = v % 2;
        d.Opzione_Solo = d.Opzione_Solissimo = d.Help_In_Linea = 1 + v % 2;
        ASSERT_TRUE(Set_Write(file, d));
        // Reading into base() makes a value that failed to change show as base()'s value.
        DatiImpostazioni letto = base();
        Set_Read(file, letto);
        EXPECT_EQ(letto, d);
    }
}

// ---------------------------------------------------------------------------------------------
// The saved deal: lines 10 to 50

TEST_F(FileImpostazioni, SavedDealDependsOnTheFirstDeckPositionOnly) {
    // Line 10 is 0: no saved deal, even with other numbers after it.
    std::vector<std::string> r = righe_base();
    r[9] = " 0 ";
    DatiImpostazioni d = prima_della_lettura();
    EsitoLettura esito = leggi_testo(unisci(r), d);
    EXPECT_FALSE(esito.Mano_Salvata);
    EXPECT_FALSE(esito.mazzo_completo);
    EXPECT_EQ(d.Mazzo[1], 0);
    EXPECT_EQ(d.Mazzo[2], 39);

    // Line 10 is not 0: a saved deal, even when the deck is no permutation.
    for (int k = 10; k <= 49; ++k) r[k - 1] = " 7 ";
    d = prima_della_lettura();
    esito = leggi_testo(unisci(r), d);
    EXPECT_TRUE(esito.Mano_Salvata);
    EXPECT_FALSE(esito.mazzo_completo);
    EXPECT_TRUE(esito.avvisi.empty()) << testo_avvisi(esito);

    // A fresh installation's file: every deck position and the dealer 0.
    DatiImpostazioni fresco = impostazioni_predefinite();
    ASSERT_TRUE(Set_Write(file, fresco));
    d = prima_della_lettura();
    esito = Set_Read(file, d);
    EXPECT_FALSE(esito.Mano_Salvata);
    EXPECT_TRUE(esito.avvisi.empty()) << testo_avvisi(esito);
    EXPECT_EQ(d.Mazzo, fresco.Mazzo);
    // Dealer 0 in the file keeps the earlier dealer 1 without a warning, and the deck from the
    // file starts with 0, so no saved deal.
    EXPECT_EQ(d.Cartaro, 1) << "a stored 0 means no dealer and keeps the one held before";
}

// A nine-line file has options and names but no deal. Deck and dealer stay as held, and
// Mano_Salvata follows the held deck: true when it is ordered, false when every position is 0.
TEST_F(FileImpostazioni, FileOfNineLinesKeepsDeckAndDealer) {
    std::vector<std::string> r = righe_base();
    r.resize(9);
    for (const bool mazzo_vuoto : {false, true}) {
        DatiImpostazioni d = prima_della_lettura();
        if (mazzo_vuoto) d.Mazzo.fill(0);
        const DatiImpostazioni prima = d;
        const EsitoLettura esito = leggi_testo(unisci(r), d);
        EXPECT_TRUE(esito.avvisi.empty()) << testo_avvisi(esito);
        EXPECT_EQ(esito.Mano_Salvata, !mazzo_vuoto);
        EXPECT_EQ(d.Mazzo, prima.Mazzo);
        EXPECT_EQ(d.Cartaro, prima.Cartaro);
        EXPECT_EQ(d.Velocita, 3);
        EXPECT_EQ(d.Nome_Giocatore[3], "Fabio");
    }
}

TEST_F(FileImpostazioni, UnusableDealValuesKeepTheirPreviousContent) {
    struct Caso {
        int riga;
        const char* testo;
    };
    const Caso casi[] = {{10, " 41 "}, {15, "-1 "},   {20, "abc"},  {30, " 70000 "},
                         {40, ""},     {45, " 3.5 "}, {49, " 1x "}, {50, " 4 "}};
    std::vector<std::string> r = righe_base();
    for (const Caso& c : casi) r[c.riga - 1] = c.testo;
    DatiImpostazioni d = prima_della_lettura();
    const EsitoLettura esito = leggi_testo(unisci(r), d);

    DatiImpostazioni atteso = base();
    for (const Caso& c : casi) {
        if (c.riga <= 49) atteso.Mazzo[c.riga - 9] = static_cast<int16_t>(c.riga - 9);  // from prima_della_lettura
    }
    atteso.Cartaro = 1;
    EXPECT_EQ(d, atteso);
    EXPECT_EQ(esito.avvisi.size(), std::size(casi)) << testo_avvisi(esito);

    // A file that stops inside the deck: the positions read are taken, the rest kept.
    r = righe_base();
    // Thirty lines hold the nine options and names plus deck positions 1 to 21.
    r.resize(30);
    d = prima_della_lettura();
    const EsitoLettura corto = leggi_testo(unisci(r), d);
    // Positions 1 to 21 come from the file as 41 - k, and 22 to 40 keep k. The early end gives a
    // single warning, not one per missing line.
    for (int k = 1; k <= 40; ++k) EXPECT_EQ(d.Mazzo[k], k <= 21 ? 41 - k : k) << "position " << k;
    EXPECT_EQ(d.Cartaro, 1);
    EXPECT_EQ(corto.avvisi.size(), 1u) << testo_avvisi(corto);
    EXPECT_FALSE(corto.mazzo_completo);
}

// ---------------------------------------------------------------------------------------------
// Options and names: lines 1 to 9

TEST_F(FileImpostazioni, BadOptionGetsItsDefaultAndNothingElseChanges) {
    struct Caso {
        int riga;
        const char* testo;
    };
    // Each case spoils one option line: empty, not a number, out of range, fraction, trailing
    // text, a value too large for any integer, a doubled sign or two numbers on one line.
    const Caso casi[] = {
        {1, ""},     {1, "abc"}, {1, " 0 "},  {1, " 4 "}, {1, " 2x "}, {1, " 1.5 "}, {1, " 99999999999999999999 "},
        {1, "+-2"},  {2, " 2 "}, {2, "-1 "},  {2, "Si"}, {3, " 2 "},  {3, "x"},     {4, " 0 "},
        {4, " 3 "},  {8, " 0 "}, {8, " 3 "},  {8, ""},   {9, " 3 "},  {9, "no"},    {9, " 1 1 "},
    };
    const DatiImpostazioni pred = impostazioni_predefinite();
    for (const Caso& c : casi) {
        SCOPED_TRACE("line " + std::to_string(c.riga) + " \"" + c.testo + "\"");
        std::vector<std::string> r = righe_base();
        r[c.riga - 1] = c.testo;
        DatiImpostazioni d = prima_della_lettura();
        const EsitoLettura esito = leggi_testo(unisci(r), d);

        DatiImpostazioni atteso = base();
        switch (c.riga) {
            case 1: atteso.Velocita = pred.Velocita; break;
            case 2: atteso.Fruscio = pred.Fruscio; break;
            case 3: atteso.Musica = pred.Musica; break;
            case 4: atteso.Help_In_Linea = pred.Help_In_Linea; break;
            case 8: atteso.Opzione_Solo = pred.Opzione_Solo; break;
            case 9: atteso.Opzione_Solissimo = pred.Opzione_Solissimo; break;
        }
        EXPECT_EQ(d, atteso);
        ASSERT_EQ(esito.avvisi.size(), 1u) << testo_avvisi(esito);
        // The warning names the line as "riga" followed by its number.
        EXPECT_NE(esito.avvisi[0].find("riga " + std::to_string(c.riga)), std::string::npos) << esito.avvisi[0];
    }
}

TEST_F(FileImpostazioni, ShortOrMissingFileGivesDefaultsForTheMissingOptionsOnly) {
    const DatiImpostazioni pred = impostazioni_predefinite();
    const std::vector<std::string> tutte = righe_base();
    for (int n = 0; n <= 8; ++n) {
        SCOPED_TRACE("file of " + std::to_string(n) + " lines");
        DatiImpostazioni d = prima_della_lettura();
        const EsitoLettura esito = leggi_testo(unisci({tutte.begin(), tutte.begin() + n}), d);

        const DatiImpostazioni b = base();
        const DatiImpostazioni prima = prima_della_lettura();
        EXPECT_TRUE(esito.file_trovato);
        EXPECT_EQ(d.Velocita, n >= 1 ? b.Velocita : pred.Velocita);
        EXPECT_EQ(d.Fruscio, n >= 2 ? b.Fruscio : pred.Fruscio);
        EXPECT_EQ(d.Musica, n >= 3 ? b.Musica : pred.Musica);
        EXPECT_EQ(d.Help_In_Linea, n >= 4 ? b.Help_In_Linea : pred.Help_In_Linea);
        for (int g = 1; g <= 3; ++g) EXPECT_EQ(d.Nome_Giocatore[g], n >= 4 + g ? b.Nome_Giocatore[g] : pred.Nome_Giocatore[g]);
        EXPECT_EQ(d.Opzione_Solo, n >= 8 ? b.Opzione_Solo : pred.Opzione_Solo);
        EXPECT_EQ(d.Opzione_Solissimo, pred.Opzione_Solissimo);
        EXPECT_EQ(d.Mazzo, prima.Mazzo);
        EXPECT_EQ(d.Cartaro, prima.Cartaro);
        EXPECT_EQ(esito.avvisi.size(), static_cast<std::size_t>(9 - n)) << testo_avvisi(esito);
    }

    // A missing file resets every option and name to its default but keeps the held deck and
    // dealer. Mano_Salvata is then true because the held deck has 40 at position 1.
    DatiImpostazioni d = base();
    const EsitoLettura esito = Set_Read(dir / "nessuno.qvz", d);
    EXPECT_FALSE(esito.file_trovato);
    EXPECT_TRUE(esito.Mano_Salvata);
    DatiImpostazioni atteso = pred;
    atteso.Mazzo = base().Mazzo;
    atteso.Cartaro = base().Cartaro;
    EXPECT_EQ(d, atteso);
    EXPECT_FALSE(esito.avvisi.empty());
}

TEST_F(FileImpostazioni, NameLinesAreReadAsTheyStand) {
    struct Caso {
        const char* descrizione;
        std::string riga;  // line 5 as stored, Windows-1252
        std::string nome;  // player 1's name read back, UTF-8
        bool avviso;
    };
    // Leading blanks go without a warning. Cutting past nine characters, removing control
    // characters and dropping undefined bytes each give one warning.
    const Caso casi[] = {
        {"plain", "Anna", "Anna", false},
        {"comma and quote stay in the name", "D,\"Lu\",ca", "D,\"Lu\",ca", false},
        {"leading blanks dropped", "   Anna", "Anna", false},
        {"trailing blank kept", "Anna ", "Anna ", false},
        {"empty line is an empty name", "", "", false},
        {"only blanks", "    ", "", false},
        {"accented in Windows-1252", "Niccol\xF2", "Niccolò", false},
        {"euro sign", "\x80uro", "€uro", false},
        {"longer than nine", "Massimiliano", "Massimili", true},
        {"nine after leading blanks", "  123456789", "123456789", false},
        {"control characters removed", "A\tB\x01" "C\x7F", "ABC", true},
        {"undefined byte dropped", "A\x81" "B\x9D", "AB", true},
        {"UTF-8 without a byte-order mark is taken as Windows-1252", "Niccol\xC3\xB2", "NiccolÃ²", false},
        {"lone CR inside", "A\rB", "AB", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        std::vector<std::string> r = righe_base();
        r[4] = c.riga;
        DatiImpostazioni d = prima_della_lettura();
        const EsitoLettura esito = leggi_testo(unisci(r), d);
        DatiImpostazioni atteso = base();
        atteso.Nome_Giocatore[1] = c.nome;
        EXPECT_EQ(d, atteso);
        EXPECT_EQ(esito.avvisi.size(), c.avviso ? 1u : 0u) << testo_avvisi(esito);
        // Whatever the line held, the name read always passes nome_valido.
        EXPECT_TRUE(nome_valido(d.Nome_Giocatore[1]));
    }
}

TEST_F(FileImpostazioni, ToleratesOtherLineEndsBlanksMarksAndExtraLines) {
    std::vector<std::string> r = righe_base();
    DatiImpostazioni d;

    EXPECT_TRUE(leggi_testo(unisci(r, "\n"), d).avvisi.empty());
    EXPECT_EQ(d, base()) << "LF-only line ends";

    std::string senza_fine = unisci(r);
    // Drops the final CRLF, so the dealer line ends the file with no line end.
    senza_fine.resize(senza_fine.size() - 2);
    d = DatiImpostazioni{};
    EXPECT_TRUE(leggi_testo(senza_fine, d).avvisi.empty());
    EXPECT_EQ(d, base()) << "last line without its end";

    std::vector<std::string> blank = r;
    // Tabs, missing blanks, a plus sign and a run of trailing blanks around a number are all
    // accepted.
    blank[0] = "\t3";
    blank[1] = "0";
    blank[2] = "  +1\t ";
    blank[9] = "40       ";
    d = DatiImpostazioni{};
    EXPECT_TRUE(leggi_testo(unisci(blank), d).avvisi.empty());
    EXPECT_EQ(d, base()) << "blanks around numbers";

    std::vector<std::string> lunghe = r;
    // Lines after the 50th are ignored, however odd, without a warning.
    lunghe.insert(lunghe.end(), {" 1 ", "garbage", "\xFF\xFE"});
    d = DatiImpostazioni{};
    EXPECT_TRUE(leggi_testo(unisci(lunghe), d).avvisi.empty());
    EXPECT_EQ(d, base()) << "lines after the 50th";

    // An editor that saved the file as UTF-8 with a byte-order mark.
    std::vector<std::string> utf8 = r;
    utf8[4] = "Niccolò";
    utf8[5] = "\xE8lo";  // not UTF-8: taken as Windows-1252
    d = DatiImpostazioni{};
    // A leading byte-order mark makes name lines UTF-8. A line that is not valid UTF-8 is still
    // read as Windows-1252, line by line.
    const EsitoLettura esito = leggi_testo("\xEF\xBB\xBF" + unisci(utf8), d);
    EXPECT_TRUE(esito.avvisi.empty()) << testo_avvisi(esito);
    DatiImpostazioni atteso = base();
    atteso.Nome_Giocatore[1] = "Niccolò";
    atteso.Nome_Giocatore[2] = "èlo";
    EXPECT_EQ(d, atteso);
}

TEST_F(FileImpostazioni, AnyContentIsReadWithoutHarm) {
    // The ranges any read must leave, whatever the input: options within their allowed values,
    // names valid, deck 0 to 40 and dealer 1 to 3.
    const auto controlla = [](const DatiImpostazioni& d) {
        EXPECT_TRUE(d.Velocita >= 1 && d.Velocita <= 3);
        EXPECT_TRUE(d.Fruscio == 0 || d.Fruscio == 1);
        EXPECT_TRUE(d.Musica == 0 || d.Musica == 1);
        EXPECT_TRUE(d.Help_In_Linea == 1 || d.Help_In_Linea == 2);
        EXPECT_TRUE(d.Opzione_Solo == 1 || d.Opzione_Solo == 2);
        EXPECT_TRUE(d.Opzione_Solissimo == 1 || d.Opzione_Solissimo == 2);
        for (int g = 1; g <= 3; ++g) EXPECT_TRUE(nome_valido(d.Nome_Giocatore[g])) << d.Nome_Giocatore[g];
        for (int k = 1; k <= 40; ++k) EXPECT_TRUE(d.Mazzo[k] >= 0 && d.Mazzo[k] <= 40);
        EXPECT_TRUE(d.Cartaro >= 1 && d.Cartaro <= 3);
    };

    // A fixed seed makes the 300 random files the same on every run, so a failure can be repeated.
    std::mt19937 gen(20240611);
    // CR LF appears twice so line breaks come often, next to digits, signs, separators and some
    // high bytes.
    const std::string alfabeto = "0123456789 -+\r\n\r\n,\"\t.\x80\x81\xE0\xFF\xC3\xA8";
    for (int i = 0; i < 300; ++i) {
        std::string testo(std::uniform_int_distribution<std::size_t>(0, 1500)(gen), '\0');
        // Every third file is random bytes instead of the alphabet.
        const bool binario = i % 3 == 0;
        for (char& ch : testo)
            ch = binario ? static_cast<char>(gen() & 0xFF)
                         : alfabeto[std::uniform_int_distribution<std::size_t>(0, alfabeto.size() - 1)(gen)];
        DatiImpostazioni d = prima_della_lettura();
        leggi_testo(testo, d);
        controlla(d);
        // Stops at the first bad file to keep the output short. Its index identifies the file for
        // the fixed seed.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "random content " << i;
            return;
        }
    }

    // Large files: only the beginning is looked at.
    std::string grande;
    while (grande.size() < 4 * 1024 * 1024) grande += " 1 \r\n";
    DatiImpostazioni d = prima_della_lettura();
    EXPECT_TRUE(leggi_testo(grande, d).file_trovato);
    controlla(d);
    EXPECT_EQ(d.Velocita, 1);
    EXPECT_EQ(d.Cartaro, 1);

    // A first line longer than what is read: no value can be trusted, all defaults.
    d = prima_della_lettura();
    // The oversized first line makes every option fall back to its default. Only the speed is
    // checked here.
    leggi_testo(std::string(200000, '3') + "\r\n" + unisci(righe_base()), d);
    controlla(d);
    EXPECT_EQ(d.Velocita, impostazioni_predefinite().Velocita);

    // Something that is no regular file in the file's place: refused, not waited on.
    fs::remove(file);
    // A folder and then a named pipe stand in the file's place. Opening a pipe with no writer
    // would wait, so the reader must report it as not found instead.
    fs::create_directory(file);
    d = prima_della_lettura();
    EXPECT_FALSE(Set_Read(file, d).file_trovato);
    controlla(d);
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    d = prima_della_lettura();
    EXPECT_FALSE(Set_Read(file, d).file_trovato);
    controlla(d);
}

// ---------------------------------------------------------------------------------------------
// Safe writing

TEST_F(FileImpostazioni, WriteCreatesFoldersReplacesTheOldFileAndLeavesNoTemporary) {
    // Neither a nor b exists, so the writer must create both folders.
    const fs::path annidato = dir / "a";
    const fs::path dentro = annidato / "b" / "config.qvz";
    std::string errore;
    ASSERT_TRUE(Set_Write(dentro, base(), &errore)) << errore;
    EXPECT_EQ(leggi_byte(dentro), unisci(righe_base()));

    // The old file is longer than the new content and has mode 0640. Both must be replaced by a
    // new file that keeps the mode.
    scrivi_byte(file, std::string(5000, 'x'));
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(Set_Write(file, esempio(), &errore)) << errore;
    DatiImpostazioni d;
    Set_Read(file, d);
    EXPECT_EQ(d, esempio());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the new file keeps the old one's permissions";
    // Only the folder and the file remain, so the temporary file used for writing is gone.
    EXPECT_EQ(dir.contenuto(), (std::vector<std::string>{"a", "config.qvz"}));

    // A link in the file's place stays a link; its target gets the new content.
    const fs::path collegamento = dir / "link.qvz";
    // A relative link, resolved inside dir, so its target is config.qvz.
    fs::create_symlink("config.qvz", collegamento);
    ASSERT_TRUE(Set_Write(collegamento, base(), &errore)) << errore;
    EXPECT_TRUE(fs::is_symlink(collegamento));
    Set_Read(file, d);
    EXPECT_EQ(d, base());
}

TEST_F(FileImpostazioni, FailedWriteLeavesTheOldFileWhole) {
    // The folder cannot be made: a regular file stands where it should be.
    const fs::path ostacolo = dir / "ostacolo";
    scrivi_byte(ostacolo, "old content");
    std::string errore;
    // The folder cannot be created because a regular file has that name. The call fails with a
    // message, and the file keeps its bytes.
    EXPECT_FALSE(Set_Write(ostacolo / "config.qvz", esempio(), &errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(leggi_byte(ostacolo), "old content");

    // A folder stands in the file's place: the rename fails, the folder and its content stay.
    const fs::path cartella = dir / "cartella.qvz";
    fs::create_directory(cartella);
    scrivi_byte(cartella / "dentro", "kept");
    errore.clear();
    // A folder sits at the target path, so replacing it fails, and its content stays.
    EXPECT_FALSE(Set_Write(cartella, esempio(), &errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(leggi_byte(cartella / "dentro"), "kept");

    // The disk fills up while the new content is written (a file size limit stands in for it).
    ASSERT_TRUE(Set_Write(file, base()));
    const std::string vecchio = leggi_byte(file);
    // Forking confines the size limit and the ignored signal to the child. Without ignoring
    // SIGXFSZ, passing the limit would kill the child instead of making the write fail.
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes is less than the file's content, so the write stops partway.
        const struct rlimit limite = {64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        std::string e;
        const bool ok = Set_Write(file, esempio(), &e);
        ::_exit(ok ? 1 : (e.empty() ? 2 : 0));
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0) << "1: reported success, 2: no message";
    EXPECT_EQ(leggi_byte(file), vecchio);

    // A folder that cannot be written to (root may write anywhere, so only as a user).
    if (::geteuid() != 0) {
        ::chmod(dir().c_str(), 0555);
        EXPECT_FALSE(Set_Write(file, esempio(), &errore));
        ::chmod(dir().c_str(), 0755);
        EXPECT_EQ(leggi_byte(file), vecchio);
    }
    EXPECT_EQ(dir.contenuto(), (std::vector<std::string>{"cartella.qvz", "config.qvz", "ostacolo"}))
        << "no temporary file left behind";
}

// ---------------------------------------------------------------------------------------------
// Where the file lives

TEST(PercorsoImpostazioni, FollowsOverrideProgramFolderXdgAndHome) {
    CartellaTemp dir;
    const fs::path programma = dir / "programma";
    const fs::path xdg = dir / "xdg";
    const fs::path home = dir / "home";
    const fs::path un_file = dir / "un_file";
    fs::create_directory(programma);
    scrivi_byte(un_file, "");

    struct Caso {
        const char* descrizione;
        std::optional<fs::path> override_path;
        fs::path cartella;
        std::optional<std::string> xdg, home;
        fs::path atteso;
    };
    const Caso casi[] = {
        {"override wins", dir / "mio.qvz", programma, xdg.string(), home.string(), dir / "mio.qvz"},
        {"writable program folder", std::nullopt, programma, xdg.string(), home.string(), programma / "config.qvz"},
        {"missing program folder", std::nullopt, dir / "nessuna", xdg.string(), home.string(),
         xdg / "velastro" / "config.qvz"},
        {"program folder is a file", std::nullopt, un_file, xdg.string(), home.string(),
         xdg / "velastro" / "config.qvz"},
        {"no program folder", std::nullopt, fs::path{}, xdg.string(), home.string(), xdg / "velastro" / "config.qvz"},
        {"XDG unset", std::nullopt, dir / "nessuna", std::nullopt, home.string(),
         home / ".config" / "velastro" / "config.qvz"},
        {"XDG empty", std::nullopt, dir / "nessuna", "", home.string(), home / ".config" / "velastro" / "config.qvz"},
        {"XDG relative", std::nullopt, dir / "nessuna", "rel/xdg", home.string(),
         home / ".config" / "velastro" / "config.qvz"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.descrizione);
        // Both variables are set for this case only and restored at the end of the iteration.
        VariabileAmbiente v1("XDG_CONFIG_HOME", c.xdg);
        VariabileAmbiente v2("HOME", c.home);
        EXPECT_EQ(percorso_impostazioni(c.override_path, c.cartella), c.atteso);
    }

    {
        // No HOME at all: the account's home folder.
        VariabileAmbiente v1("XDG_CONFIG_HOME", std::nullopt);
        VariabileAmbiente v2("HOME", std::nullopt);
        // Without HOME the account's home comes from elsewhere, so only the last two parts of the
        // path are checked.
        const fs::path p = percorso_impostazioni(std::nullopt, dir / "nessuna");
        EXPECT_EQ(p.filename(), "config.qvz");
        EXPECT_EQ(p.parent_path().filename(), "velastro");
    }
    if (::geteuid() != 0) {
        VariabileAmbiente v1("XDG_CONFIG_HOME", xdg.string());
        ::chmod(programma.c_str(), 0555);
        EXPECT_EQ(percorso_impostazioni(std::nullopt, programma), xdg / "velastro" / "config.qvz");
        ::chmod(programma.c_str(), 0755);
    }
}

// ---------------------------------------------------------------------------------------------
// Code page and names

TEST(CodicePagina, EveryDefinedByteSurvivesTheRoundTrip) {
    // Bytes the test treats as undefined. Each converts to an empty string.
    const std::string indefiniti = "\x81\x8D\x8F\x90\x9D";
    for (int b = 0; b < 256; ++b) {
        const std::string s(1, static_cast<char>(b));
        const std::string u = cp1252_a_utf8(s);
        if (indefiniti.find(static_cast<char>(b)) != std::string::npos) {
            EXPECT_EQ(u, "") << "byte " << b;
            continue;
        }
        bool tutto = false;
        // Every other byte must come back unchanged, with tutto reporting that nothing was
        // replaced.
        EXPECT_EQ(utf8_a_cp1252(u, &tutto), s) << "byte " << b;
        EXPECT_TRUE(tutto) << "byte " << b;
    }
    EXPECT_EQ(cp1252_a_utf8("\x80\x8A\x9F\xE0\xE8\xF9\xEC\xF2\xE9\xA0"), "€ŠŸàèùìòé\u00A0");
}

TEST(CodicePagina, UnrepresentableAndMalformedBecomeQuestionMarks) {
    struct Caso {
        std::string utf8, cp1252;
        bool tutto;
    };
    const Caso casi[] = {
        {"città", "citt\xE0", true},
        {"€ 5", "\x80 5", true},
        {"Łódź", "?\xF3" "d?", false},
        {"😀!", "?!", false},
        {"漢", "?", false},
        {"\xC2\x81", "?", false},          // U+0081 has no byte of its own
        {"a\xC3", "a?", false},            // cut short
        {"\xC0\xAF", "??", false},         // overlong
        {"\xED\xA0\x80", "???", false},    // surrogate
        {"\xF4\x90\x80\x80", "????", false},  // beyond U+10FFFF
        {"\xFF", "?", false},
    };
    for (const Caso& c : casi) {
        // tutto starts opposite to the expected value, so the check shows it was really written.
        bool tutto = !c.tutto;
        EXPECT_EQ(utf8_a_cp1252(c.utf8, &tutto), c.cp1252) << c.utf8;
        EXPECT_EQ(tutto, c.tutto) << c.utf8;
    }
}

TEST(NomeValido, AcceptsExactlyTheNamesThatSurviveTheFile) {
    struct Caso {
        std::string nome;
        bool valido;
    };
    // Valid means up to nine characters, no leading blank, no control characters, each character
    // in the code page, and well-formed UTF-8.
    const Caso casi[] = {
        {"", true},           {"Anna", true},        {"De,Luca", true},     {"\"Bo\"", true},
        {"ÀàÈèÉéÌìÒ", true},  {"€uro", true},        {"Bo ", true},         {"Di Maio", true},
        {"123456789", true},  {"1234567890", false}, {"ÀàÈèÉéÌìÒÙ", false}, {" Anna", false},
        {"A\tB", false},      {"A\nB", false},       {"A\rB", false},       {"A\x7F", false},
        {"Łukasz", false},    {"😀", false},         {"\xC2\x81", false},   {"Ann\xC3", false},
    };
    CartellaTemp dir;
    for (const Caso& c : casi) {
        EXPECT_EQ(nome_valido(c.nome), c.valido) << c.nome;
        // What nome_valido promises, checked against the file itself.
        DatiImpostazioni d = esempio();
        d.Nome_Giocatore[2] = c.nome;
        ASSERT_TRUE(Set_Write(dir / "n.qvz", d));
        DatiImpostazioni letto;
        Set_Read(dir / "n.qvz", letto);
        // The name comes back unchanged through the file exactly when nome_valido accepts it.
        EXPECT_EQ(letto.Nome_Giocatore[2] == c.nome, c.valido) << c.nome;
    }
}

}  // namespace
