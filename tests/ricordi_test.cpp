// The person's records in the data folder: statistics and the match in progress. What each hand
// adds, the files as written and as found damaged, "Riprendi la partita", and a program killed
// between hands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "harness.h"
#include "settings/ricordi.h"
#include "settings/settings_file.h"

using namespace velastro;
using prova::Partita;

namespace {

// Reads the whole file as raw bytes. For a missing file the stream never opens and nothing is
// copied, so the result is an empty string.
std::string leggi(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// --- Counting ------------------------------------------------------------------------------------

struct CasoMano {
    const char* nome;
    // The cases give it as declarer, contract code, won by the declarer and cappotto, in that
    // order; player 1 is the person.
    EsitoMano mano;
    int contratto_dichiarato;  // the contract counted as declared by the person, 0 none
    bool vinto;
    // The cappotti the person is expected to have made and to have suffered in this one hand, each
    // 0 or 1.
    int fatti, subiti;
};

class ConteggioMano : public testing::TestWithParam<CasoMano> {};

// Builds the expected record from an empty one. Because Statistiche is compared whole, a hand
// declared by another player may change nothing but the hand count and the cappotti.
TEST_P(ConteggioMano, CountsTheHandAsThePersonPlayedIt) {
    const CasoMano& c = GetParam();
    Statistiche s;
    s.aggiungi_mano(c.mano);
    Statistiche atteso;
    atteso.mani_giocate = 1;
    if (c.contratto_dichiarato) {
        // The per-contract arrays are indexed by the contract code itself (3, 4 or 5), not from
        // zero.
        atteso.dichiarate[static_cast<size_t>(c.contratto_dichiarato)] = 1;
        atteso.vinte[static_cast<size_t>(c.contratto_dichiarato)] = c.vinto ? 1 : 0;
    }
    atteso.cappotti_fatti = c.fatti;
    atteso.cappotti_subiti = c.subiti;
    EXPECT_EQ(s, atteso);
}

// The lambda names each instantiation after the case's `nome`, so those names must be unique and
// usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Casi, ConteggioMano,
    testing::Values(CasoMano{"PersonWinsChiamo", {1, 3, true, false}, 3, true, 0, 0},
                    CasoMano{"PersonLosesSolo", {1, 4, false, false}, 4, false, 0, 0},
                    CasoMano{"PersonWinsSolissimoWithCappotto", {1, 5, true, true}, 5, true, 1, 0},
                    CasoMano{"PersonLosesWithCappottoAgainst", {1, 3, false, true}, 3, false, 0, 1},
                    CasoMano{"PairOfThePersonTakesEveryTrick", {2, 4, false, true}, 0, false, 1, 0},
                    CasoMano{"OtherDeclarerTakesEveryTrick", {3, 5, true, true}, 0, false, 0, 1},
                    CasoMano{"OtherDeclarerWins", {2, 3, true, false}, 0, false, 0, 0}),
    [](const testing::TestParamInfo<CasoMano>& i) { return std::string(i.param.nome); });

// Trace for T T F T T T F T: 8 played, 6 won; the run of three wins at positions 4 to 6 is the
// best, and the final single win is the current run.
TEST(Statistiche, LongestRunOfMatchesWon) {
    Statistiche s;
    for (bool vinta : {true, true, false, true, true, true, false, true}) s.aggiungi_partita(vinta);
    EXPECT_EQ(s.partite_giocate, 8);
    EXPECT_EQ(s.partite_vinte, 6);
    EXPECT_EQ(s.serie_migliore, 3);
    EXPECT_EQ(s.serie_attuale, 1);
}

// Index 0 of the totals is unused. The cases show 21 reaching a win and 20 not, the highest total
// winning when several reach 21 ({10, 25, 21} gives 2), and a tie at the top leaving the match
// undecided ({22, 22, -44} and {21, 21, 21} give 0).
TEST(Statistiche, WinnerOfAMatchFromItsTotals) {
    const std::vector<std::pair<std::array<int16_t, 4>, int>> casi = {
        {{0, 20, 0, -20}, 0}, {{0, 21, -10, -11}, 1}, {{0, -2, 22, -20}, 2}, {{0, 22, 22, -44}, 0},
        {{0, 10, 25, 21}, 2}, {{0, 30, -15, 21}, 1}, {{0, 21, 21, 21}, 0}};
    for (const auto& [totali, chi] : casi)
        EXPECT_EQ(vincitore_partita(totali), chi) << totali[1] << " " << totali[2] << " " << totali[3];
}

// Row 1 shows 2 won of 3 played as 67%, from 66.7 rounded. Row 5 reads index 4 of the arrays, so
// code 4 is Solo. With no matches played, row 1 is a bare "0" with no percentage.
TEST(Statistiche, DialogLines) {
    Statistiche s;
    s.partite_giocate = 3;
    s.partite_vinte = 2;
    s.serie_migliore = 2;
    s.mani_giocate = 40;
    s.dichiarate[4] = 5;
    s.vinte[4] = 3;
    const auto r = s.righe();
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(r[1], (std::pair<std::string, std::string>{"Partite vinte", "2 (67%)"}));
    EXPECT_EQ(r[5], (std::pair<std::string, std::string>{"Solo: dichiarati / vinti", "5 / 3"}));
    EXPECT_EQ(Statistiche{}.righe()[1].second, "0");
}

// --- Files -----------------------------------------------------------------------------------------

Statistiche statistiche_di_prova() {
    // The values keep the relations the reader checks: 4 won of 7 played, a best run of 3 within
    // the 4 wins, 17 contracts declared within 90 hands, and no contract won more often than
    // declared.
    Statistiche s;
    s.partite_giocate = 7;
    s.partite_vinte = 4;
    s.serie_attuale = 1;
    s.serie_migliore = 3;
    s.mani_giocate = 90;
    s.dichiarate = {0, 0, 0, 12, 4, 1};
    s.vinte = {0, 0, 0, 8, 3, 0};
    s.cappotti_fatti = 2;
    s.cappotti_subiti = 1;
    return s;
}

// The base text holds a comment and a key the statistics do not use. Both must survive a write and
// a read, ahead of the keys the writer adds.
TEST(FileStatistiche, RoundTripKeepsKeysItDoesNotKnow) {
    prova::CartellaTemporanea c;
    const auto p = c.percorso / "statistiche.txt";
    FileChiavi base = FileChiavi::da_testo("# mie note\nrecord.nuovo=5\n");
    ASSERT_TRUE(statistiche_in_chiavi(statistiche_di_prova(), base).scrivi(p));
    Statistiche letto;
    FileChiavi chiavi;
    ASSERT_EQ(leggi_statistiche(p, letto, &chiavi), StatoRicordo::Letto);
    EXPECT_EQ(letto, statistiche_di_prova());
    EXPECT_EQ(chiavi.valore("record.nuovo"), "5");
    // 36 characters: 11 for "# mie note\n", 15 for "record.nuovo=5\n" and 10 for "formato=1\n".
    EXPECT_EQ(leggi(p).substr(0, 36), "# mie note\nrecord.nuovo=5\nformato=1\n");
    // `letto` still holds the values read just above, so this also shows that a missing file
    // resets the record to empty.
    EXPECT_EQ(leggi_statistiche(c.percorso / "nessuno.txt", letto), StatoRicordo::Assente);
    EXPECT_EQ(letto, Statistiche{});
}

// The good file's text with one change: a line replaced (`da` -> `a`), or text appended.
std::string modificato(const std::string& buono, const std::string& da, const std::string& a) {
    std::string s = buono;
    const auto pos = s.find(da);
    // This check must come before `pos` is used: find("") returns 0, so without it an empty `da`
    // would insert `a` at the start instead of appending.
    if (da.empty()) return s + a;
    // A replacement that no longer matches the writer's text throws, so a case cannot quietly test
    // the good file.
    if (pos == std::string::npos) throw std::runtime_error("no " + da);
    return s.replace(pos, da.size(), a);
}

// Each case overwrites the same file. `s` starts full, so expecting it empty afterwards shows that
// a damaged file leaves no value half-read. Worked limits: 8 won exceeds 7 played, a run of 5
// exceeds 4 wins, Solo won 5 times exceeds 4 declared, and 10 hands are fewer than the 12+4+1 = 17
// contracts declared. The cut case keeps "mani_", the first 5 characters of "mani_giocate=".
TEST(FileStatistiche, DamagedFilesAreNeverHalfRead) {
    const std::string buono = statistiche_in_chiavi(statistiche_di_prova()).testo();
    const std::vector<std::pair<const char*, std::string>> casi = {
        {"empty", ""},
        {"garbage", "\x7F" "ELF\x02\x01\x01"},
        {"damaged line", modificato(buono, "", "\xC3(=1\n")},
        {"missing format", modificato(buono, "formato=1\n", "")},
        {"unknown format", modificato(buono, "formato=1", "formato=2")},
        {"missing count", modificato(buono, "mani_giocate=90\n", "")},
        {"negative count", modificato(buono, "cappotti_fatti=2", "cappotti_fatti=-2")},
        {"not a number", modificato(buono, "partite_vinte=4", "partite_vinte=quattro")},
        {"cut in a line", buono.substr(0, buono.find("mani_giocate=") + 5)},
        {"more won than played", modificato(buono, "partite_vinte=4", "partite_vinte=8")},
        {"run longer than the wins", modificato(buono, "serie_migliore=3", "serie_migliore=5")},
        {"contract won more than declared", modificato(buono, "solo_vinte=3", "solo_vinte=5")},
        {"more declared than hands", modificato(buono, "mani_giocate=90", "mani_giocate=10")},
    };
    prova::CartellaTemporanea c;
    for (const auto& [nome, testo] : casi) {
        std::ofstream(c.percorso / "s.txt", std::ios::binary | std::ios::trunc) << testo;
        Statistiche s = statistiche_di_prova();
        std::string perche;
        EXPECT_EQ(leggi_statistiche(c.percorso / "s.txt", s, nullptr, &perche), StatoRicordo::Danneggiato) << nome;
        EXPECT_EQ(s, Statistiche{}) << nome;
        EXPECT_FALSE(perche.empty()) << nome;
    }
}

// Hand 4 is the next one to play, so three hands are recorded. Each hand sums to zero, for example
// 2-1-1. The totals are the column sums: 2-4+1 = -1, -1+8+1 = 8 and -1-4-2 = -7.
PartitaSalvata partita_di_prova() {
    PartitaSalvata p;
    p.mano = 4;
    p.cartaro = 2;
    p.punti = {{0, 2, -1, -1}, {0, -4, 8, -4}, {0, 1, 1, -2}};
    p.totali = {0, -1, 8, -7};
    return p;
}

// The expected text fixes the format exactly: the format key, then the hand, the dealer, the three
// totals without the unused index 0, and one line per finished hand.
TEST(FilePartita, RoundTrip) {
    prova::CartellaTemporanea c;
    const auto f = c.percorso / "partita.txt";
    ASSERT_TRUE(partita_in_chiavi(partita_di_prova()).scrivi(f));
    EXPECT_EQ(leggi(f), "formato=1\nmano=4\ncartaro=2\ntotali=-1,8,-7\npunti.1=2,-1,-1\npunti.2=-4,8,-4\npunti.3=1,1,-2\n");
    PartitaSalvata letta;
    ASSERT_EQ(leggi_partita(f, letta), StatoRicordo::Letto);
    EXPECT_EQ(letta, partita_di_prova());
}

// "Totals are not the sum" still balances (0+8-8), so the totals are checked against the hands,
// not only for balance. "Too large" keeps every sum consistent (-10+2+1 = -7, -1+20+1 = 20,
// -1-10-2 = -13), so only the size of the points is wrong. Dealers range from 1 to 3, and hand 4
// needs all three point lines.
TEST(FilePartita, DamagedFilesAreRecognised) {
    const std::string buono = partita_in_chiavi(partita_di_prova()).testo();
    const std::vector<std::pair<const char*, std::string>> casi = {
        {"empty", ""},
        {"no hand played", modificato(modificato(buono, "mano=4", "mano=1"), "totali=-1,8,-7", "totali=0,0,0")},
        {"hand out of range", modificato(buono, "mano=4", "mano=999999")},
        {"dealer 4", modificato(buono, "cartaro=2", "cartaro=4")},
        {"two totals", modificato(buono, "totali=-1,8,-7", "totali=-1,8")},
        {"totals are not the sum", modificato(buono, "totali=-1,8,-7", "totali=0,8,-8")},
        {"hand points do not balance", modificato(buono, "punti.3=1,1,-2", "punti.3=1,1,-1")},
        {"hand points too large", modificato(modificato(buono, "punti.2=-4,8,-4", "punti.2=-10,20,-10"),
                                             "totali=-1,8,-7", "totali=-7,20,-13")},
        {"a hand missing", modificato(buono, "punti.2=-4,8,-4\n", "")},
        {"damaged line", modificato(buono, "cartaro=2", "cartaro 2")},
    };
    prova::CartellaTemporanea c;
    for (const auto& [nome, testo] : casi) {
        std::ofstream(c.percorso / "p.txt", std::ios::binary | std::ios::trunc) << testo;
        PartitaSalvata p;
        EXPECT_EQ(leggi_partita(c.percorso / "p.txt", p), StatoRicordo::Danneggiato) << nome;
    }
}

// The test changes the process environment and puts HOME back afterwards. XDG_DATA_HOME was unset
// just before the restore, so a variable that had no value before stays unset.
TEST(Ricordi, DataFolderFollowsXdgDataHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string xdg_prima = xdg ? xdg : "", home_prima = home ? home : "";
    setenv("HOME", "/casa/anna", 1);
    setenv("XDG_DATA_HOME", "/dati", 1);
    EXPECT_EQ(cartella_dati_utente(), std::filesystem::path("/dati/velastro"));
    setenv("XDG_DATA_HOME", "relativa", 1);  // not absolute: ignored
    EXPECT_EQ(cartella_dati_utente(), std::filesystem::path("/casa/anna/.local/share/velastro"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(cartella_dati_utente(), std::filesystem::path("/casa/anna/.local/share/velastro"));
    if (xdg) setenv("XDG_DATA_HOME", xdg_prima.c_str(), 1);
    if (home) setenv("HOME", home_prima.c_str(), 1); else unsetenv("HOME");
}

// --- Whole games with a data folder ------------------------------------------------------------

// Answers the waits through `prima` when it acts, else as the automatic player.
class Persona2 final : public Persona {
public:
    // `prima` must be callable: Giocata builds a Persona2 only when it has been given a hook.
    explicit Persona2(std::function<bool(Tavolo&, Attesa)> prima) : prima_(std::move(prima)) {}
    // When the hook returns true the wait counts as answered, and the automatic player is not
    // asked.
    bool agisci(Tavolo& t, Attesa a) override { return prima_(t, a) || auto_->agisci(t, a); }

private:
    std::function<bool(Tavolo&, Attesa)> prima_;
    std::unique_ptr<Persona> auto_ = persona_automatica();
};

// A match played by the automatic player with `dati` as its data folder. With a hook, the persona
// and driver are replaced by a script persona that falls back on Persona2. The persona is built
// first because the driver keeps its pointer, and t.driver is pointed at the new driver.
struct Giocata : Partita {
    Giocata(const std::filesystem::path& dati, uint64_t seme, const std::string& copione = "",
            std::function<bool(Tavolo&, Attesa)> prima = nullptr)
        : Partita(copione, "auto", seme) {
        t.cartella_dati = dati;
        if (prima) {
            persona = persona_da_copione(*leggi_copione(copione, nullptr), std::make_unique<Persona2>(std::move(prima)));
            driver = std::make_unique<DriverHeadless>(t, persona.get());
            t.driver = driver.get();
        }
    }
};

// The event's three totals are placed at indices 1 to 3 behind a zero, the layout
// vincitore_partita and Statistiche use. at() throws if fewer than three are present.
std::array<int16_t, 4> totali_di(const std::string& risultato) {
    const auto v = prova::vettore(risultato, "totals");
    return {0, static_cast<int16_t>(v.at(0)), static_cast<int16_t>(v.at(1)), static_cast<int16_t>(v.at(2))};
}

// The hook only inspects and always returns false, so the automatic player still answers every
// wait. Expected after each hand: no saved file once the match is won; otherwise the next hand
// number, the player after the current dealer, and the current totals.
TEST(Ricordi, StatisticsAndTheSavedMatchFollowTheLogHandByHand) {
    prova::CartellaTemporanea dati;
    // At each end-of-hand wait, the files as the hand just finished left them.
    std::vector<std::string> fuori_posto;
    Giocata g(dati.percorso, 13, "", [&](Tavolo& t, Attesa a) {
        if (a != Attesa::SceltaFineMano || !t.voce("continue")->Enabled) return false;
        PartitaSalvata p;
        const StatoRicordo stato = leggi_partita(t.file_partita(), p);
        const int vincitore = vincitore_partita(t.Totale);
        if (vincitore != 0 && stato != StatoRicordo::Assente)
            fuori_posto.push_back("hand " + std::to_string(t.Numero_Mano) + ": a won match is still saved");
        if (vincitore == 0 && (stato != StatoRicordo::Letto || p.mano != t.Numero_Mano + 1 ||
                               p.cartaro != prossimo_giocatore(t.Cartaro) || p.totali[1] != t.Totale[1] ||
                               p.totali[2] != t.Totale[2] || p.totali[3] != t.Totale[3]))
            fuori_posto.push_back("hand " + std::to_string(t.Numero_Mano) + ": saved match differs");
        return false;
    });
    ASSERT_EQ(g.gioca(120), 0) << g.stallo;
    // gtest evaluates the streamed message only when the check fails, so front() is called only on
    // a non-empty vector.
    EXPECT_TRUE(fuori_posto.empty()) << fuori_posto.front();

    Statistiche attese;
    for (const std::string& r : g.eventi("result")) {
        EsitoMano e;
        e.dichiarante = static_cast<int>(prova::intero(r, "declarer"));
        e.dichiarazione = static_cast<int>(prova::intero(r, "code"));
        // The points vector starts at player 1, hence the index declarer - 1. A hand counts as won
        // by the declarer when those points are positive.
        e.vinta_dal_dichiarante = prova::vettore(r, "points").at(static_cast<size_t>(e.dichiarante - 1)) > 0;
        e.cappotto = r.find("\"cappotto\":true") != std::string::npos;
        attese.aggiungi_mano(e);
        // A result whose totals decide the match ends it, and it counts as won only when player 1,
        // the person, is the winner.
        if (const int v = vincitore_partita(totali_di(r))) attese.aggiungi_partita(v == 1);
    }
    Statistiche lette;
    ASSERT_EQ(leggi_statistiche(g.t.file_statistiche(), lette), StatoRicordo::Letto);
    EXPECT_EQ(lette, attese);
    EXPECT_EQ(lette.mani_giocate, 120);
    EXPECT_GE(lette.partite_giocate, 2) << "the seed should decide a few matches";
    EXPECT_GT(lette.dichiarate[3] + lette.dichiarate[4] + lette.dichiarate[5], 0);
}

// The second game uses a different seed in the same data folder. Its only source of hand 4, the
// dealer and the earlier totals is the saved file.
TEST(Ricordi, RiprendiLaPartitaDealsTheNextHandWithTheSavedTotals) {
    prova::CartellaTemporanea dati;
    Giocata prima(dati.percorso, 3);
    ASSERT_EQ(prima.gioca(3), 0) << prima.stallo;
    PartitaSalvata salvata;
    ASSERT_EQ(leggi_partita(prima.t.file_partita(), salvata), StatoRicordo::Letto);
    ASSERT_EQ(salvata.mano, 4);

    bool offerta = false, nomi_chiusi = false;
    // Only the first dealer-draw wait is taken over: it records whether the menu item was offered,
    // chooses it, and returns true so the automatic player does not also draw.
    Giocata dopo(dati.percorso, 4, "", [&](Tavolo& t, Attesa a) {
        if (a == Attesa::Cartaro && !offerta) {
            offerta = t.voce("menu_riprendi")->Enabled;
            t.scegli_menu("menu_riprendi");
            return true;
        }
        if (a == Attesa::Dichiarazione) nomi_chiusi = !t.voce("personalize_players")->Enabled;
        return false;
    });
    ASSERT_EQ(dopo.gioca(1), 0) << dopo.stallo;
    EXPECT_TRUE(offerta);
    EXPECT_TRUE(nomi_chiusi);
    // A resumed match must skip the dealer draw and go straight to dealing the saved hand with the
    // saved dealer.
    EXPECT_TRUE(dopo.eventi("draw").empty()) << "no dealer draw in a match taken up again";
    const auto deal = dopo.eventi("deal");
    ASSERT_FALSE(deal.empty());
    EXPECT_EQ(prova::intero(deal.front(), "hand"), 4);
    EXPECT_EQ(prova::intero(deal.front(), "dealer"), salvata.cartaro);
    const auto risultato = dopo.eventi("result");
    ASSERT_EQ(risultato.size(), 1u);
    const auto punti = prova::vettore(risultato[0], "points");
    const auto totali = totali_di(risultato[0]);
    // Each new total is the saved total plus this hand's points, with points indexed from 0 and
    // totals from 1.
    for (size_t g = 1; g <= 3; ++g) EXPECT_EQ(totali[g], salvata.totali[g] + punti.at(g - 1)) << g;
    // The score panel shows the match's totals, and the next save carries the earlier hands on.
    EXPECT_EQ(dopo.t.txtScore[2].Text, "    " + dopo.t.Nome_Giocatore[1] + "    " + Tavolo::numero(totali[1]));
    PartitaSalvata poi;
    if (vincitore_partita(totali) == 0) {
        ASSERT_EQ(leggi_partita(dopo.t.file_partita(), poi), StatoRicordo::Letto);
        EXPECT_EQ(poi.mano, 5);
        EXPECT_EQ(std::vector(poi.punti.begin(), poi.punti.begin() + 3), salvata.punti);
    }
}

TEST(Ricordi, RiprendiIsOfferedOnlyAtTheStartOfTheDealerDraw) {
    prova::CartellaTemporanea dati;
    {
        // Plays no hands: with no saved match the item stays disabled, and choosing it from the
        // script asks for nothing.
        Giocata nessuna(dati.percorso, 3, "menu menu_riprendi\nmenu menu_quit\n");
        ASSERT_EQ(nessuna.gioca(0), 0);
        EXPECT_FALSE(nessuna.t.voce("menu_riprendi")->Enabled);
        EXPECT_FALSE(nessuna.t.ripresa_chiesta);
    }
    // The saved match is written only after that game has gone out of scope.
    ASSERT_TRUE(partita_in_chiavi(partita_di_prova()).scrivi(dati.percorso / "partita.txt"));
    // After the first card of the draw it is too late: the choice is refused and the draw goes on.
    Giocata tardi(dati.percorso, 3, "deck\nmenu menu_riprendi\n");
    ASSERT_EQ(tardi.gioca(1), 0) << tardi.stallo;
    // A refused choice leaves the draw whole and the match new, so the first deal is hand 1 rather
    // than the saved hand 4.
    EXPECT_EQ(tardi.eventi("draw").size() % 3, 0u);
    EXPECT_EQ(prova::intero(tardi.eventi("deal").front(), "hand"), 1);
}

// Trace of gioca(4): hand 1, then "continue"; hand 2, then replay; hand 2 again, then a new match;
// then one hand of the new match. The saved file is read at every wait, but it is recorded only at
// the first declaration after the replay and at the first dealer wait of the new match.
TEST(Ricordi, AReplayPutsTheMatchBackBeforeTheHandAndNuovaPartitaForgetsIt) {
    prova::CartellaTemporanea dati;
    std::vector<std::string> scelte = {"continue", "menu_replay", "menu_NewGame"};
    size_t prossima = 0;
    bool ripetizione = false, nuova = false;
    int salvata_alla_ripetizione = -1;
    bool assente_dopo_nuova = false;
    Giocata g(dati.percorso, 5, "", [&](Tavolo& t, Attesa a) {
        PartitaSalvata p;
        const bool c_e = leggi_partita(t.file_partita(), p) == StatoRicordo::Letto;
        if (a == Attesa::Dichiarazione && ripetizione && salvata_alla_ripetizione < 0)
            salvata_alla_ripetizione = c_e ? p.mano : 0;
        if (a == Attesa::Cartaro && nuova && t.Fase == 1) assente_dopo_nuova = !c_e;
        if (a != Attesa::SceltaFineMano || prossima >= scelte.size()) return false;
        ripetizione = scelte[prossima] == "menu_replay";
        nuova = scelte[prossima] == "menu_NewGame";
        t.scegli_menu(scelte[prossima++]);
        return true;
    });
    ASSERT_EQ(g.gioca(4), 0) << g.stallo;
    EXPECT_EQ(salvata_alla_ripetizione, 2) << "the replayed hand 2 is the next hand again";
    EXPECT_TRUE(assente_dopo_nuova);
    Statistiche s;
    ASSERT_EQ(leggi_statistiche(g.t.file_statistiche(), s), StatoRicordo::Letto);
    // Four hands count, the replayed hand 2 among them, even though the match they belonged to was
    // dropped.
    EXPECT_EQ(s.mani_giocate, 4) << "a replayed hand was played too";
}

// `prima` is a snapshot taken before the hand. Undoing the match restores the match counts from it
// (1 played, best run 1 rather than 2) but keeps the hand just played.
TEST(Ricordi, AReplayedHandThatHadWonTheMatchLeavesItUndecided) {
    Statistiche s;
    s.aggiungi_partita(true);
    const Statistiche prima = s;
    s.aggiungi_mano({1, 5, true, false});
    s.aggiungi_partita(true);
    // The match added just above is undone; the hand added before it stays counted.
    s.annulla_partita(prima);
    EXPECT_EQ(s.partite_giocate, 1);
    EXPECT_EQ(s.serie_migliore, 1);
    EXPECT_EQ(s.mani_giocate, 1);
}

TEST(Ricordi, DamagedRecordsAreSetAsideAndReportedOnce) {
    prova::CartellaTemporanea dati;
    std::ofstream(dati.percorso / "statistiche.txt", std::ios::binary) << "formato=1\nmani_giocate=tante\n";
    // The length argument keeps the bytes after the leading NUL; the plain const char* constructor
    // would stop at the NUL and give an empty string.
    std::ofstream(dati.percorso / "partita.txt", std::ios::binary) << std::string("\x00\x01\x02 rotto", 9);
    Giocata g(dati.percorso, 2);
    ASSERT_EQ(g.gioca(2), 0) << g.stallo;
    const auto danneggiati = [](const Partita& p) {
        std::vector<std::string> v;
        for (const std::string& r : p.eventi("msgbox"))
            if (r.find("danneggiato") != std::string::npos) v.push_back(r);
        return v;
    };
    const auto avvisi = danneggiati(g);
    ASSERT_EQ(avvisi.size(), 2u);
    EXPECT_NE(avvisi[0].find("statistiche"), std::string::npos) << avvisi[0];
    EXPECT_NE(avvisi[1].find("partita in corso"), std::string::npos) << avvisi[1];
    // A damaged file is renamed aside with its content unchanged, and a fresh statistics file is
    // started in its place.
    EXPECT_EQ(leggi(dati.percorso / "statistiche.txt.danneggiato"), "formato=1\nmani_giocate=tante\n");
    EXPECT_TRUE(std::filesystem::exists(dati.percorso / "partita.txt.danneggiato"));
    Statistiche s;
    ASSERT_EQ(leggi_statistiche(g.t.file_statistiche(), s), StatoRicordo::Letto);
    EXPECT_EQ(s.mani_giocate, 2);
    // The next start finds sound files and says nothing.
    Giocata poi(dati.percorso, 3);
    ASSERT_EQ(poi.gioca(1), 0) << poi.stallo;
    // As at the earlier check, front() runs only when the check fails, that is, when a warning did
    // appear.
    EXPECT_TRUE(danneggiati(poi).empty()) << danneggiati(poi).front();
}

TEST(Ricordi, ADataFolderThatCannotBeWrittenLeavesTheGameGoing) {
    prova::CartellaTemporanea dir;
    std::ofstream(dir.percorso / "file") << "not a folder";
    // The data folder path names an ordinary file, so the records cannot be created there. The
    // hands must still be played, the file left untouched, and no damage reported.
    Giocata g(dir.percorso / "file", 6);
    ASSERT_EQ(g.gioca(3), 0) << g.stallo;
    EXPECT_EQ(g.eventi("result").size(), 3u);
    EXPECT_EQ(leggi(dir.percorso / "file"), "not a folder");
    for (const std::string& m : g.eventi("msgbox")) EXPECT_EQ(m.find("danneggiato"), std::string::npos) << m;
}

TEST(Ricordi, WithoutADataFolderNothingIsKept) {
    Partita p("", "auto", 4);
    ASSERT_EQ(p.gioca(3), 0);
    EXPECT_TRUE(p.t.cartella_dati.empty());
    EXPECT_FALSE(p.t.voce("menu_riprendi")->Enabled);
    // The only file Partita's own folder may hold is the settings file.
    for (const auto& voce : std::filesystem::directory_iterator(p.cartella.percorso))
        EXPECT_EQ(voce.path().filename(), "config.qvz");
}

// --- A window killed between hands ---------------------------------------------------------------

// Starts the program's window on Qt's offscreen platform, played by its automatic player on a
// clock twenty times faster than real time. Its output goes to "finestra.err".
pid_t avvia_finestra(const std::filesystem::path& dir, const std::string& copione) {
    // The parent gets the child's pid back, or -1 if fork fails, which the caller's check catches.
    // The child builds its environment from scratch, so HOME and XDG_DATA_HOME point into `dir`;
    // this makes the data folder `dir`/dati/velastro.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const std::string dati = "XDG_DATA_HOME=" + (dir / "dati").string();
    const std::string casa = "HOME=" + dir.string();
    const std::string script = "VELASTRO_AUTOPLAY_SCRIPT=" + copione;
    // A screen as wide as the table needs (the offscreen platform's own is 800 pixels wide).
    std::ofstream(dir / "schermo.json") << R"({"screens":[{"name":"s","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96}]})";
    const std::string piattaforma = "QT_QPA_PLATFORM=offscreen:configfile=" + (dir / "schermo.json").string();
    std::vector<std::string> ambiente = {piattaforma, "SDL_AUDIODRIVER=dummy", "VELASTRO_AUTOPLAY_CLOCK=20", dati, casa};
    if (!copione.empty()) ambiente.push_back(script);
    std::vector<char*> env;
    for (auto& e : ambiente) env.push_back(e.data());
    env.push_back(nullptr);
    const std::string impostazioni = (dir / "config.qvz").string();
    const std::string log = (dir / "finestra.err").string();
    // O_APPEND lets both runs of a test add to the same log. If open fails, the child keeps the
    // inherited output.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    // _exit after a failed execve leaves the forked copy of the test process without running its
    // exit handlers.
    const char* argv[] = {VELASTRO_BINARY, "--settings", impostazioni.c_str(), "--autoplay", "all", nullptr};
    ::execve(VELASTRO_BINARY, const_cast<char* const*>(argv), env.data());
    ::_exit(127);
}

// Waits until `pronto` holds (true) or the program ends or 90 seconds pass (false). When the
// program ended by itself, *uscito receives its exit status.
bool aspetta(pid_t pid, const std::function<bool()>& pronto, int* uscito = nullptr) {
    // The condition is tested before the program's state, so a save made just before the program
    // exits still counts. The program is polled every 5 ms.
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < fine) {
        if (pronto()) return true;
        int stato;
        if (::waitpid(pid, &stato, WNOHANG) == pid) {
            // A program ended by a signal reports -1. Either way it has been reaped here, and the
            // caller must not wait for it again.
            if (uscito) *uscito = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The blocking waitpid reaps the killed child, so no zombie is left between runs.
void uccidi(pid_t pid) {
    ::kill(pid, SIGKILL);
    int stato;
    ::waitpid(pid, &stato, 0);
}

TEST(Ricordi, AMatchKilledBetweenHandsIsTakenUpAgainAfterARestart) {
    prova::CartellaTemporanea dir;
    DatiImpostazioni d = impostazioni_predefinite();
    d.Velocita = 3;
    ASSERT_TRUE(Set_Write(dir.percorso / "config.qvz", d));
    std::ofstream(dir.percorso / "velastro.ini") << "velocita_rapida=si\n";
    // These paths follow from XDG_DATA_HOME being set to `dir`/dati, as cartella_dati_utente
    // resolves it.
    const auto file_partita = dir.percorso / "dati" / "velastro" / "partita.txt";
    const auto file_statistiche = dir.percorso / "dati" / "velastro" / "statistiche.txt";

    // First run: killed as soon as the first hand has been saved.
    PartitaSalvata prima;
    pid_t pid = avvia_finestra(dir.percorso, "");
    ASSERT_GT(pid, 0);
    int uscito = -1;
    const bool salvata =
        aspetta(pid, [&] { return leggi_partita(file_partita, prima) == StatoRicordo::Letto; }, &uscito);
    if (!salvata) {
        if (uscito < 0) uccidi(pid);
        const std::string errori = leggi(dir.percorso / "finestra.err");
        // Status 2: a program built without its window (the sanitizer build), or no display.
        if (uscito == 2) GTEST_SKIP() << "the program cannot open its window here: " << errori;
        FAIL() << "no match was saved: " << errori;
    }
    uccidi(pid);
    // Whatever the moment of the kill, both records read whole.
    ASSERT_EQ(leggi_partita(file_partita, prima), StatoRicordo::Letto);
    Statistiche s;
    ASSERT_EQ(leggi_statistiche(file_statistiche, s), StatoRicordo::Letto);
    // Statistics count only finished hands, so they lag the saved next hand number by one.
    EXPECT_EQ(s.mani_giocate, prima.mano - 1);

    // Second run: "Riprendi la partita" at the dealer draw, then killed after its first hand.
    std::ofstream(dir.percorso / "riprendi.txt") << "menu menu_riprendi\n";
    // The script file makes the second run choose "Riprendi la partita" at the dealer draw.
    pid = avvia_finestra(dir.percorso, (dir.percorso / "riprendi.txt").string());
    PartitaSalvata dopo;
    const bool avanti = aspetta(pid, [&] {
        return leggi_partita(file_partita, dopo) == StatoRicordo::Letto && dopo.mano > prima.mano;
    });
    uccidi(pid);
    ASSERT_TRUE(avanti) << leggi(dir.percorso / "finestra.err");
    EXPECT_EQ(dopo.mano, prima.mano + 1);
    // The hands before the resume must be the first run's own, carried over unchanged.
    EXPECT_EQ(std::vector(dopo.punti.begin(), dopo.punti.begin() + (prima.mano - 1)), prima.punti)
        << "the second run went on from the first one's totals";
    ASSERT_EQ(leggi_statistiche(file_statistiche, s), StatoRicordo::Letto);
    // The statistics file is shared by both runs, so its hand count covers the hands of the first
    // run and the second run together.
    EXPECT_EQ(s.mani_giocate, dopo.mano - 1);
}

}  // namespace
