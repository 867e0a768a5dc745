// The key=value file behind the second settings file and the person's records: what is read
// from damaged or foreign text, what a rewrite keeps, and that it is written whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness.h"
#include "settings/file_chiavi.h"
#include "settings/settings_file.h"

using namespace velastro;

namespace {

// Reads the file in binary mode, so the test compares the exact bytes written, line ends included,
// with no newline translation.
std::string leggi(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `atteso` is nullopt when the key must be absent after reading. `danneggiate` is the number of
// lines the read must report as damaged, which is independent of whether the key itself is found.
struct CasoLettura {
    const char* nome;
    std::string testo;
    const char* chiave;
    std::optional<std::string> atteso;
    int danneggiate;
};

class LetturaChiavi : public testing::TestWithParam<CasoLettura> {};

// Each case is checked on both outputs of one read: the value of the chosen key and the
// damaged-line count in the result.
TEST_P(LetturaChiavi, ReadsWhatIsSoundAndLeavesOutDamagedLines) {
    const CasoLettura& c = GetParam();
    FileChiavi::Esito esito;
    const FileChiavi f = FileChiavi::da_testo(c.testo, &esito);
    EXPECT_EQ(f.valore(c.chiave), c.atteso);
    EXPECT_EQ(esito.righe_danneggiate, c.danneggiate);
}

// The lambda names each case after `nome`, which must stay made of letters, digits and
// underscores. In BadKey, each of the three lines counts once: a non-ASCII letter in the key, a
// blank inside the key, and an empty key. In DamagedLineAfterAGoodOne, byte 0x7F spoils only the
// second line, so a keeps 1.
INSTANTIATE_TEST_SUITE_P(
    Casi, LetturaChiavi,
    testing::Values(
        CasoLettura{"Plain", "a=1\n", "a", "1", 0},
        CasoLettura{"BlanksAroundKeyAndValue", "  a \t=  x y  \r\n", "a", "x y", 0},
        CasoLettura{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF" "a=1\r\nb=2\r\n", "a", "1", 0},
        CasoLettura{"LastLineWithoutItsEnd", "a=1\nb=2", "b", "2", 0},
        CasoLettura{"EmptyValue", "a=\n", "a", "", 0},
        CasoLettura{"EqualsInsideTheValue", "a=b=c\n", "a", "b=c", 0},
        CasoLettura{"LaterValueWins", "a=1\na=2\n", "a", "2", 0},
        CasoLettura{"CommentIsNoKey", "# a=1\n", "a", std::nullopt, 0},
        CasoLettura{"NoEquals", "velocita_rapida si\n", "velocita_rapida", std::nullopt, 1},
        CasoLettura{"BadKey", "velocità=1\nb c=2\n=3\n", "b c", std::nullopt, 3},
        CasoLettura{"MalformedUtf8", "a=\xC3\n", "a", std::nullopt, 1},
        CasoLettura{"ControlCharacter", "a=1\x01" "2\n", "a", std::nullopt, 1},
        CasoLettura{"DamagedLineAfterAGoodOneKeepsTheGoodValue", "a=1\na\x7F=2\n", "a", "1", 1},
        CasoLettura{"Utf8ValueKept", "nome=Nicolò\n", "nome", "Nicolò", 0}),
    [](const testing::TestParamInfo<CasoLettura>& i) { return std::string(i.param.nome); });

// si_no takes si, NO and 1 and refuses forse. intero trims blanks and accepts a leading plus sign.
// It refuses trailing letters, and it refuses 99999999999999999999, which exceeds the long long
// range. interi trims each comma-separated item, but an empty item or an empty value refuses the
// whole list.
TEST(FileChiavi, TypedValuesRefuseWhatTheyCannotRead) {
    const FileChiavi f = FileChiavi::da_testo(
        "s1=si\ns2=NO\ns3=1\ns4=forse\nn1= -12 \nn2=+7\nn3=12a\nn4=99999999999999999999\n"
        "v1=4, -2 ,-2\nv2=4,,2\nv3=\n");
    EXPECT_EQ(f.si_no("s1"), true);
    EXPECT_EQ(f.si_no("s2"), false);
    EXPECT_EQ(f.si_no("s3"), true);
    EXPECT_EQ(f.si_no("s4"), std::nullopt);
    EXPECT_EQ(f.si_no("manca"), std::nullopt);
    EXPECT_EQ(f.intero("n1"), -12);
    EXPECT_EQ(f.intero("n2"), 7);
    EXPECT_EQ(f.intero("n3"), std::nullopt);
    EXPECT_EQ(f.intero("n4"), std::nullopt);
    EXPECT_EQ(f.interi("v1"), (std::vector<long long>{4, -2, -2}));
    EXPECT_EQ(f.interi("v2"), std::nullopt);
    EXPECT_EQ(f.interi("v3"), std::nullopt);
}

// The rewrite keeps the comment and blank line where they were and updates velocita_rapida on its
// own line. It appends nuova at the end and removes both the damaged line rotta and the line of
// the removed key.
TEST(FileChiavi, RewriteKeepsUnknownKeysAndCommentsInPlaceAndDropsDamagedLines) {
    FileChiavi f = FileChiavi::da_testo(
        "# opzioni\n"
        "avversari=Esperti\n"
        "rotta\n"
        "velocita_rapida=no\n"
        "\n"
        "futura.chiave=1,2\n");
    f.imposta_si_no("velocita_rapida", true);
    f.imposta("nuova", "x\ny");  // a line break in a value must not make a second line
    f.togli("futura.chiave");
    EXPECT_EQ(f.testo(),
              "# opzioni\n"
              "avversari=Esperti\n"
              "velocita_rapida=si\n"
              "\n"
              "nuova=x y\n");
    // An invalid key is never written.
    f.imposta("a=b", "1");
    // The key list is unchanged by the invalid imposta, showing that the key was refused rather
    // than stored and merely left unwritten.
    EXPECT_EQ(f.chiavi(), (std::vector<std::string>{"avversari", "velocita_rapida", "nuova"}));
}

// The subfolder sotto does not exist beforehand, so a successful write shows that scrivi creates
// it. Keys come out in the order they were set, and integers are joined by commas without blanks.
TEST(FileChiavi, WrittenAtomicallyIntoAFolderItCreatesAndReadBackUnchanged) {
    prova::CartellaTemporanea c;
    const auto p = c.percorso / "sotto" / "velastro.ini";
    FileChiavi f;
    f.imposta("nome", "Nicolò");
    f.imposta_interi("totali", {4, -2, -2});
    std::string errore;
    ASSERT_TRUE(f.scrivi(p, &errore)) << errore;
    EXPECT_EQ(leggi(p), "nome=Nicolò\ntotali=4,-2,-2\n");
    FileChiavi::Esito esito;
    const FileChiavi letto = FileChiavi::leggi(p, &esito);
    EXPECT_TRUE(esito.trovato);
    EXPECT_EQ(letto.testo(), f.testo());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.parent_path()), {}), 1);
}

// Both paths yield an empty FileChiavi with trovato false. Only the folder produces a warning,
// while a missing file stays silent.
TEST(FileChiavi, MissingFileIsEmptyAndQuietAFolderInItsPlaceIsReported) {
    prova::CartellaTemporanea c;
    FileChiavi::Esito esito;
    EXPECT_TRUE(FileChiavi::leggi(c.percorso / "nessuno.ini", &esito).chiavi().empty());
    EXPECT_FALSE(esito.trovato);
    EXPECT_TRUE(esito.avvisi.empty());

    std::filesystem::create_directory(c.percorso / "cartella.ini");
    FileChiavi::Esito cartella;
    EXPECT_TRUE(FileChiavi::leggi(c.percorso / "cartella.ini", &cartella).chiavi().empty());
    EXPECT_FALSE(cartella.trovato);
    EXPECT_EQ(cartella.avvisi.size(), 1u);
    // And a write in its place fails with a message instead of throwing.
    std::string errore;
    EXPECT_FALSE(FileChiavi().scrivi(c.percorso / "cartella.ini", &errore));
    EXPECT_FALSE(errore.empty());
}

// The file has about 10000 lines of roughly 24 bytes each, far beyond 64 KiB. Fewer than 10001
// keys therefore proves that reading stopped. Checking that every value has its full length shows
// that the partial line at the cut was discarded.
TEST(FileChiavi, AnOversizedFileKeepsOnlyItsWholeLines) {
    prova::CartellaTemporanea c;
    const auto p = c.percorso / "grande.ini";
    {
        std::ofstream out(p, std::ios::binary);
        out << "primo=1\n";
        for (int i = 0; i < 10000; ++i) out << "riempitivo" << i << "=xxxxxxxxxx\n";
    }
    const FileChiavi f = FileChiavi::leggi(p);
    EXPECT_EQ(f.valore("primo"), "1");
    // The line cut at 64 KiB is not read as a shorter value.
    for (const std::string& k : f.chiavi()) EXPECT_EQ(f.valore(k)->size(), k == "primo" ? 1u : 10u) << k;
    EXPECT_LT(f.chiavi().size(), 10001u);
}

// The second file takes the folder of the first, whatever the first file is called, and a bare
// name yields a bare name. Only a clash with the name velastro.ini changes the result.
TEST(FileChiavi, SecondSettingsFileLivesBesideTheFirst) {
    EXPECT_EQ(percorso_opzioni("/a/b/config.qvz"), std::filesystem::path("/a/b/velastro.ini"));
    EXPECT_EQ(percorso_opzioni("/a/b/altro.qvz"), std::filesystem::path("/a/b/velastro.ini"));
    EXPECT_EQ(percorso_opzioni("config.qvz"), std::filesystem::path("velastro.ini"));
    // A settings file that is itself called velastro.ini keeps its own content.
    EXPECT_EQ(percorso_opzioni("/a/velastro.ini"), std::filesystem::path("/a/velastro-opzioni.ini"));
}

}  // namespace
