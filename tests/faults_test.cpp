// Faults around the game: the settings file damaged, removed or made unwritable while a game
// runs, assets that are not there, and a writer killed in the middle of saving the settings.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "harness.h"
#include "settings/settings_file.h"

using namespace velastro;
namespace fs = std::filesystem;

namespace {

std::string leggi_tutto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> temporanei(const fs::path& cartella, const std::string& nome) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(cartella)) {
        const std::string f = e.path().filename().string();
        if (f.rfind(nome + ".tmp-", 0) == 0) out.push_back(f);
    }
    return out;
}

// The options and names a running game holds are within their ranges, and the menus show them.
void opzioni_coerenti(const Tavolo& t, const std::string& quando) {
    SCOPED_TRACE(quando);
    ASSERT_TRUE(t.Velocita >= 1 && t.Velocita <= 3) << t.Velocita;
    EXPECT_TRUE(t.Fruscio == 0 || t.Fruscio == 1);
    EXPECT_TRUE(t.Musica == 0 || t.Musica == 1);
    ASSERT_TRUE(t.Help_In_Linea == 1 || t.Help_In_Linea == 2);
    ASSERT_TRUE(t.Opzione_Solo == 1 || t.Opzione_Solo == 2);
    ASSERT_TRUE(t.Opzione_Solissimo == 1 || t.Opzione_Solissimo == 2);
    for (int g = 1; g <= 3; ++g) EXPECT_TRUE(nome_valido(t.Nome_Giocatore[g])) << t.Nome_Giocatore[g];
    EXPECT_TRUE(t.voce("velocità_gioco", t.Velocita)->Checked);
    EXPECT_EQ(t.Fattore_Velocita, static_cast<float>(t.Velocita * 10));
    EXPECT_TRUE(t.voce("menu_card_rustle", t.Fruscio)->Checked);
    EXPECT_TRUE(t.voce("HelpOL", t.Help_In_Linea)->Checked);
    EXPECT_TRUE(t.voce("menu_solo", t.Opzione_Solo)->Checked);
    EXPECT_TRUE(t.voce("menu_solissimo", t.Opzione_Solissimo)->Checked);
    EXPECT_EQ(t.Solo_Di_Mano, t.Opzione_Solo == 1);
    EXPECT_EQ(t.Solissimo_Di_Mano, t.Opzione_Solissimo == 1);
}

// The person's choices at the start of every game below: speed Alta, Solo leads, own names.
constexpr const char* kScelte =
    "menu velocità_gioco 3\n"
    "menu menu_solo 1\n"
    "menu HelpOL 2\n"
    "menu personalize_players\n"
    "name 1 Ada\n"
    "name 2 Ugo,Pio\n"
    "names_ok\n";

}  // namespace

// Between hands somebody removes, cuts short, scribbles over or puts a folder in place of the
// settings file. The game plays on with its own options and names, every deal is a whole
// deck, and once the file can be written again it holds the session's options.
TEST(Guasti, FileImpostazioniRovinatoTraUnaManoELAltra) {
    struct Caso {
        const char* nome;
        std::function<void(const fs::path&, std::mt19937&)> rovina;
        bool scrivibile;  // the game can write the file again afterwards
    };
    const std::vector<Caso> casi = {
        {"removed", [](const fs::path& f, std::mt19937&) { fs::remove(f); }, true},
        {"emptied", [](const fs::path& f, std::mt19937&) { fs::resize_file(f, 0); }, true},
        {"cut short",
         [](const fs::path& f, std::mt19937& g) {
             const std::uintmax_t n = fs::file_size(f);
             fs::resize_file(f, n < 2 ? 0 : std::uniform_int_distribution<std::uintmax_t>(1, n - 1)(g));
         },
         true},
        {"garbage",
         [](const fs::path& f, std::mt19937& g) {
             std::string s(std::uniform_int_distribution<std::size_t>(1, 600)(g), '\0');
             for (char& c : s) c = static_cast<char>(g());
             std::ofstream(f, std::ios::binary | std::ios::trunc) << s;
         },
         true},
        {"digits in every line",
         [](const fs::path& f, std::mt19937& g) {
             std::ostringstream s;
             for (int i = 0; i < 50; ++i) s << static_cast<int>(g() % 200) - 50 << "\r\n";
             std::ofstream(f, std::ios::binary | std::ios::trunc) << s.str();
         },
         true},
        {"a folder in its place",
         [](const fs::path& f, std::mt19937&) {
             fs::remove_all(f);
             fs::create_directory(f);
         },
         false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        prova::Partita p(kScelte, "random", 21);
        std::mt19937 g(7);
        int risultati = 0;
        p.registro.osservatore = [&](const std::string& r) {
            const std::string ev = prova::tipo(r);
            if (ev == "result") {
                ++risultati;
                std::error_code ec;
                if (fs::exists(p.t.file_impostazioni, ec)) caso.rovina(p.t.file_impostazioni, g);
            } else if (ev == "deal") {
                const auto mazzo = prova::vettore(r, "deck");
                const std::set<double> carte(mazzo.begin(), mazzo.end());
                EXPECT_TRUE(mazzo.size() == 40 && carte.size() == 40 && *carte.begin() == 1 && *carte.rbegin() == 40)
                    << r;
                if (risultati > 0) opzioni_coerenti(p.t, "deal after hand " + std::to_string(risultati));
            }
        };
        // Random clicks may change the options too: what counts is that file and game agree.
        ASSERT_EQ(p.gioca(40), 0) << p.stallo;
        EXPECT_EQ(risultati, 40);
        opzioni_coerenti(p.t, "end");
        if (caso.scrivibile) {
            p.t.Set_Write();
            DatiImpostazioni d;
            const EsitoLettura e = Set_Read(p.t.file_impostazioni, d);
            EXPECT_TRUE(e.avvisi.empty()) << e.avvisi.front();
            EXPECT_EQ(d.Velocita, p.t.Velocita);
            EXPECT_EQ(d.Opzione_Solo, p.t.Opzione_Solo);
            EXPECT_EQ(d.Help_In_Linea, p.t.Help_In_Linea);
            EXPECT_EQ(d.Nome_Giocatore, p.t.Nome_Giocatore);
        } else {
            EXPECT_FALSE(p.t.errore_impostazioni.empty());
        }
    }
}

// Without random clicks the session's own choices are kept exactly, whatever happens to the file.
TEST(Guasti, LeScelteDellaPersonaSopravvivonoAlFileRovinato) {
    for (const bool cartella : {false, true}) {
        SCOPED_TRACE(cartella ? "a folder in its place" : "removed");
        prova::Partita p(kScelte, "auto", 3);
        p.registro.osservatore = [&](const std::string& r) {
            if (prova::tipo(r) != "result") return;
            fs::remove_all(p.t.file_impostazioni);
            if (cartella) fs::create_directory(p.t.file_impostazioni);
        };
        ASSERT_EQ(p.gioca(6), 0) << p.stallo;
        EXPECT_EQ(p.t.Velocita, 3);
        EXPECT_EQ(p.t.Opzione_Solo, 1);
        EXPECT_EQ(p.t.Help_In_Linea, 2);
        EXPECT_EQ(p.t.Nome_Giocatore[1], "Ada");
        EXPECT_EQ(p.t.Nome_Giocatore[2], "Ugo,Pio");
        EXPECT_EQ(p.t.Nome_Giocatore[3], "Carla");
        opzioni_coerenti(p.t, "end");
    }
}

// A settings file the player may read but not write (owned by another user): the headless
// command plays on, says so once on standard error and leaves the file as it was. As root the
// run is made as user nobody, since root may write anywhere.
TEST(Guasti, FileImpostazioniDiSolaLettura) {
    prova::CartellaTemporanea dir;
    const fs::path file = dir.percorso / "config.qvz";
    std::ofstream(file, std::ios::binary) << prova::file_con_mazzo(
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
         21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
        2);
    const std::string prima = leggi_tutto(file);
    fs::permissions(dir.percorso, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    std::string comando;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not available";
        // The program must be reachable by nobody: every folder above it searchable.
        if (std::system(("setpriv --reuid=nobody --regid=nogroup --clear-groups test -x " +
                         std::string(VELASTRO_BINARY))
                            .c_str()) != 0)
            GTEST_SKIP() << "user nobody cannot run " << VELASTRO_BINARY;
        comando = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    } else {
        fs::permissions(dir.percorso, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    const fs::path out = dir.percorso.parent_path() / (dir.percorso.filename().string() + ".out");
    const fs::path err = dir.percorso.parent_path() / (dir.percorso.filename().string() + ".err");
    comando += std::string(VELASTRO_BINARY) + " --headless --human random --seed 5 --hands 20 --settings " +
               file.string() + " >" + out.string() + " 2>" + err.string();
    const int r = std::system(comando.c_str());
    fs::permissions(dir.percorso, fs::perms::owner_all, fs::perm_options::add);
    const std::string errori = leggi_tutto(err), uscita = leggi_tutto(out);
    fs::remove(out);
    fs::remove(err);
    ASSERT_TRUE(WIFEXITED(r)) << r;
    EXPECT_EQ(WEXITSTATUS(r), 0) << errori;
    std::size_t risultati = 0;
    for (auto p = uscita.find("\"ev\":\"result\""); p != std::string::npos; p = uscita.find("\"ev\":\"result\"", p + 1))
        ++risultati;
    EXPECT_EQ(risultati, 20u);
    // One message, however many deals tried to save.
    EXPECT_NE(errori.find("config.qvz"), std::string::npos) << errori;
    EXPECT_EQ(std::count(errori.begin(), errori.end(), '\n'), 1) << errori;
    EXPECT_EQ(leggi_tutto(file), prima);
    EXPECT_TRUE(temporanei(dir.percorso, "config.qvz").empty());
}

// The assets folder lacks pictures and sounds: a game whose audio device cannot open the
// effects or the tune plays silently on, and never asks a closed device to play.
TEST(Guasti, RisorseMancanti) {
    class AudioCheNonTrova final : public Audio {
    public:
        bool apri_effetti(const fs::path& p) override { return aperti_ = fs::is_regular_file(p); }
        void chiudi_effetti() override { aperti_ = false; }
        bool effetti_aperti() const override { return aperti_; }
        void suona_segmento(int, int) override { ++suonati_a_vuoto; }
        bool apri_musica(const fs::path& p) override { return musica_ = fs::is_regular_file(p); }
        void chiudi_musica() override { musica_ = false; }
        void suona_musica(int) override { musica_a_vuoto += !musica_; }
        int posizione_musica() const override { return 0; }
        int lunghezza_musica() const override { return 0; }
        bool prendi_fine_musica() override { return false; }
        bool aperti_ = false, musica_ = false;
        int suonati_a_vuoto = 0, musica_a_vuoto = 0;
    };
    prova::CartellaTemporanea risorse;
    fs::create_directories(risorse.percorso / "images");
    std::ofstream(risorse.percorso / "images" / "carta_01.svg") << "<svg/>";  // one picture of many
    fs::create_directories(risorse.percorso / "sounds");                     // no effects in it

    // Rustle and music on: the game tries both devices from the first deal.
    prova::Partita p("menu canzoni 1\nmenu menu_card_rustle 1\n", "random", 9);
    AudioCheNonTrova audio;
    p.t.audio = &audio;
    p.t.cartella_risorse = risorse.percorso;
    ASSERT_EQ(p.gioca(30), 0) << p.stallo;
    EXPECT_EQ(p.eventi("result").size(), 30u);
    EXPECT_FALSE(audio.effetti_aperti());
    EXPECT_EQ(audio.suonati_a_vuoto, 0);
}

// A process saving the settings in a tight loop is killed at random moments, 200 times. After
// every kill the file reads as one of the two versions being saved, whole, and at most the one
// temporary file of the writer just killed is left; the next writer clears it.
TEST(Guasti, ScritturaInterrotta) {
    // On disk rather than in memory, so that the flushes take the time they take for a player.
    struct CartellaSuDisco {
        CartellaSuDisco() {
            std::string m = (fs::temp_directory_path() / "velastro-kill-XXXXXX").string();
            if (mkdtemp(m.data())) percorso = m;
        }
        ~CartellaSuDisco() {
            std::error_code ec;
            if (!percorso.empty()) fs::remove_all(percorso, ec);
        }
        fs::path percorso;
    } su_disco;
    ASSERT_FALSE(su_disco.percorso.empty());
    const fs::path cartella = su_disco.percorso;
    const fs::path file = cartella / "config.qvz";

    DatiImpostazioni a = impostazioni_predefinite(), b = impostazioni_predefinite();
    b.Velocita = 3;
    b.Nome_Giocatore = {"", "Ada", "Bice", "Ciro"};
    b.Opzione_Solo = 1;
    for (int k = 1; k <= 40; ++k) b.Mazzo[k] = static_cast<int16_t>(41 - k);
    b.Cartaro = 2;
    ASSERT_TRUE(Set_Write(file, a));
    const std::string testo_a = leggi_tutto(file);
    ASSERT_TRUE(Set_Write(cartella / "b.qvz", b));
    const std::string testo_b = leggi_tutto(cartella / "b.qvz");
    fs::remove(cartella / "b.qvz");

    std::mt19937 g(12345);
    int con_a = 0, con_b = 0, lasciati = 0;
    for (int i = 0; i < 200; ++i) {
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            for (bool turno = i % 2 == 0;; turno = !turno) Set_Write(file, turno ? b : a);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(g)));
        ::kill(figlio, SIGKILL);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        ASSERT_TRUE(WIFSIGNALED(stato));

        const std::string ora = leggi_tutto(file);
        ASSERT_TRUE(ora == testo_a || ora == testo_b) << "after kill " << i << " the file is a mixture:\n" << ora;
        (ora == testo_a ? con_a : con_b)++;
        DatiImpostazioni d;
        const EsitoLettura e = Set_Read(file, d);
        ASSERT_TRUE(e.avvisi.empty()) << e.avvisi.front();
        ASSERT_TRUE(d == a || d == b);
        const auto resti = temporanei(cartella, "config.qvz");
        ASSERT_LE(resti.size(), 1u) << "after kill " << i << ": " << resti.size() << " temporary files";
        lasciati += static_cast<int>(resti.size());
    }
    // The kills fell at different moments of the loop, some in the middle of a write.
    std::printf("[ kills ] file held the first version %d times, the second %d; a temporary file was left %d times\n",
                con_a, con_b, lasciati);
    EXPECT_GT(con_a, 0);
    EXPECT_GT(con_b, 0);

    // A new writer clears what the last one left.
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) ::_exit(Set_Write(file, a) ? 0 : 1);
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    EXPECT_TRUE(temporanei(cartella, "config.qvz").empty());
    EXPECT_EQ(leggi_tutto(file), testo_a);
}

// Which leftover temporary files a writer removes: those of processes that are gone and those
// older than a minute; never a live writer's, another file's, or a name that only looks alike.
TEST(Guasti, TemporaneiAbbandonatiRimossi) {
    prova::CartellaTemporanea dir;
    const fs::path file = dir.percorso / "config.qvz";
    const pid_t morto = ::fork();
    ASSERT_GE(morto, 0);
    if (morto == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(morto, nullptr, 0), morto);
    const std::string vivo = std::to_string(::getppid());  // the test's parent: alive
    const std::string m = std::to_string(morto);

    const struct {
        std::string nome;
        bool vecchio;
        bool resta;
    } casi[] = {
        {"config.qvz.tmp-" + m + "-0", false, false},
        {"config.qvz.tmp-" + m + "-17", false, false},
        {"config.qvz.tmp-" + vivo + "-3", true, false},
        {"config.qvz.tmp-" + vivo + "-4", false, true},
        {"config.qvz.tmp-" + m, false, true},
        {"config.qvz.tmp-" + m + "-", false, true},
        {"config.qvz.tmp-" + m + "-x1", false, true},
        {"config.qvz.tmp-abc-1", true, true},
        {"config.qvz.tmp--" + m + "-1", true, true},
        {"config.qvz.bak", true, true},
        {"altro.qvz.tmp-" + m + "-1", true, true},
        {"xconfig.qvz.tmp-" + m + "-1", true, true},
    };
    for (const auto& c : casi) {
        std::ofstream(dir.percorso / c.nome) << "x";
        if (c.vecchio)
            fs::last_write_time(dir.percorso / c.nome, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    fs::create_directory(dir.percorso / ("config.qvz.tmp-" + m + "-9"));  // not a file: left alone

    ASSERT_TRUE(Set_Write(file, impostazioni_predefinite()));
    for (const auto& c : casi) EXPECT_EQ(fs::exists(dir.percorso / c.nome), c.resta) << c.nome;
    EXPECT_TRUE(fs::is_directory(dir.percorso / ("config.qvz.tmp-" + m + "-9")));
    EXPECT_TRUE(fs::is_regular_file(file));
}
