// The headless command as a player or a script calls it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "harness.h"

namespace {

// Holds the exit status, the captured standard output and the captured standard error of one run.
struct Esito {
    int stato;
    std::string uscita, errori;
};

Esito esegui(const std::string& argomenti, const velastro::prova::CartellaTemporanea& dir) {
    const auto out = dir.percorso / "out.txt", err = dir.percorso / "err.txt";
    // The arguments go to the shell unquoted, and every call overwrites `out.txt` and `err.txt` in
    // the same folder.
    const std::string comando =
        std::string(VELASTRO_BINARY) + " " + argomenti + " >" + out.string() + " 2>" + err.string();
    const int r = std::system(comando.c_str());
    auto leggi = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    // A run ended by a signal rather than a normal exit reports status -1.
    return {WIFEXITED(r) ? WEXITSTATUS(r) : -1, leggi(out), leggi(err)};
}

}  // namespace

TEST(Comando, CentoManiRiproducibili) {
    velastro::prova::CartellaTemporanea dir;
    const Esito a = esegui("--headless --seed 7 --hands 100", dir);
    const Esito b = esegui("--headless --seed 7 --hands 100", dir);
    ASSERT_EQ(a.stato, 0) << a.errori;
    // The same seed must give byte-identical output across runs.
    EXPECT_EQ(a.uscita, b.uscita);
    size_t risultati = 0;
    // Counts the result events; there must be exactly one for each requested hand.
    for (size_t p = a.uscita.find("\"ev\":\"result\""); p != std::string::npos;
         p = a.uscita.find("\"ev\":\"result\"", p + 1))
        ++risultati;
    EXPECT_EQ(risultati, 100u);
    const Esito c = esegui("--headless --seed 8 --hands 100", dir);
    EXPECT_NE(a.uscita, c.uscita);
}

TEST(Comando, StatiDiUscita) {
    velastro::prova::CartellaTemporanea dir;
    const auto copione = dir.percorso / "copione.txt";
    std::ofstream(copione) << "deck  # first card\n\nmenu velocità_gioco 3\nfly away\n";
    Esito e = esegui("--headless --script " + copione.string(), dir);
    EXPECT_EQ(e.stato, 2);
    EXPECT_NE(e.errori.find("line 4"), std::string::npos) << e.errori;
    EXPECT_TRUE(e.uscita.empty());

    // With no human to draw the dealer and no script, the run stops with status 3.
    e = esegui("--headless --human none", dir);
    EXPECT_EQ(e.stato, 3);
    EXPECT_NE(e.errori.find("scelta del cartaro"), std::string::npos) << e.errori;

    // Bad or unknown options end with status 2, while `--version` exits 0.
    EXPECT_EQ(esegui("--headless --hands 0", dir).stato, 2);
    EXPECT_EQ(esegui("--headless --human maybe", dir).stato, 2);
    EXPECT_EQ(esegui("--headless --bogus", dir).stato, 2);
    EXPECT_EQ(esegui("--version", dir).stato, 0);

    // A script that quits from inside the dealer draw ends the run cleanly.
    std::ofstream(copione, std::ios::trunc) << "menu menu_quit\n";
    e = esegui("--headless --human none --script " + copione.string(), dir);
    EXPECT_EQ(e.stato, 0) << e.errori;
}

TEST(Comando, ImpostazioniSuFile) {
    velastro::prova::CartellaTemporanea dir;
    const auto file = dir.percorso / "config.qvz";
    const auto copione = dir.percorso / "copione.txt";
    std::ofstream(copione) << "menu velocità_gioco 1\n";
    ASSERT_EQ(esegui("--headless --settings " + file.string() + " --script " + copione.string(), dir).stato, 0);
    std::ifstream in(file, std::ios::binary);
    std::string prima;
    std::getline(in, prima);
    // The first line carries the speed set by the script and ends in a carriage return; the whole
    // file must have 50 lines.
    EXPECT_EQ(prima, " 1 \r");  // the speed chosen, and the deal of the hand, are on disk
    int righe = 1;
    for (std::string r; std::getline(in, r);) ++righe;
    EXPECT_EQ(righe, 50);
}

TEST(Comando, RipulisceLeCartelleDiCorseInterrotte) {
    // The scratch folder of a run that was killed (its process is gone) is removed by the next run.
    const pid_t figlio = fork();
    if (figlio == 0) _exit(0);
    waitpid(figlio, nullptr, 0);
    std::error_code ec;
    // The folder goes in `/dev/shm` when that directory exists, otherwise in the system temporary
    // directory.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const auto abbandonata = base / ("velastro-" + std::to_string(figlio) + "-prova");
    std::filesystem::create_directories(abbandonata);
    std::ofstream(abbandonata / "config.qvz") << " 2 \r\n";
    velastro::prova::CartellaTemporanea dir;
    EXPECT_EQ(esegui("--headless --hands 1", dir).stato, 0);
    EXPECT_FALSE(std::filesystem::exists(abbandonata));
}
