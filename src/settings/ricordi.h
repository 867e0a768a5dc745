#pragma once
// The person's records in the data folder: the statistics of the hands and matches played in
// the window, and the match in progress, kept so that it can be taken up again after the program
// was closed. Both are key=value files (settings/file_chiavi.h), rewritten whole and atomically
// after every hand.
//
// statistiche.txt                      partita.txt
//   formato=1                            formato=1
//   partite_giocate=12                   mano=4          the number of the next hand
//   partite_vinte=5                      cartaro=2       its dealer
//   serie_attuale=1                      totali=4,-2,-2  the match totals of players 1..3
//   serie_migliore=3                     punti.1=2,-1,-1 each hand's match points, hands 1..mano-1
//   mani_giocate=140                     punti.2=...
//   chiamo_dichiarate=20 chiamo_vinte=13 (one key a line; also solo_ and solissimo_)
//   cappotti_fatti=2 cappotti_subiti=1
//
// A file that cannot be trusted (a damaged line, a missing or invalid value, counts that do not
// add up) is reported as damaged, never half read.
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "settings/file_chiavi.h"

namespace velastro {

enum class StatoRicordo { Assente, Letto, Danneggiato };

// One hand's result as the statistics need it.
struct EsitoMano {
    int dichiarante = 0;     // 1..3
    int dichiarazione = 0;   // 3 Chiamo, 4 Solo, 5 Solissimo
    bool vinta_dal_dichiarante = false;
    bool cappotto = false;   // one side took every trick
};

struct Statistiche {
    long long partite_giocate = 0;  // matches played to a winner
    long long partite_vinte = 0;    // of those, won by the person
    long long serie_attuale = 0;    // matches won in a row up to the last one
    long long serie_migliore = 0;   // the longest such run
    long long mani_giocate = 0;     // hand results, replays included
    std::array<long long, 6> dichiarate{};  // [3] Chiamo, [4] Solo, [5] Solissimo declared by the person
    std::array<long long, 6> vinte{};       // of those, won by the person
    long long cappotti_fatti = 0;   // every trick taken by the person's side
    long long cappotti_subiti = 0;  // every trick taken by the other side

    void aggiungi_mano(const EsitoMano& e);
    void aggiungi_partita(bool vinta);
    // Puts back the match counts of `prima`: a replayed hand takes the place of its first play,
    // so a match that hand decided is undecided again. The hand counts stay: both were played.
    void annulla_partita(const Statistiche& prima);
    // The lines of the statistics dialog: a caption and its value.
    std::vector<std::pair<std::string, std::string>> righe() const;

    friend bool operator==(const Statistiche&, const Statistiche&) = default;
};

// Reads the statistics into `s` (left at zero unless Letto); `base` receives the file's keys, so
// that a rewrite keeps those it does not know. `perche` says why a file is damaged.
StatoRicordo leggi_statistiche(const std::filesystem::path& percorso, Statistiche& s, FileChiavi* base = nullptr,
                               std::string* perche = nullptr);
FileChiavi statistiche_in_chiavi(const Statistiche& s, FileChiavi base = {});
StatoRicordo statistiche_da_chiavi(const FileChiavi& f, Statistiche& s, std::string* perche = nullptr);

// The match in progress between two hands.
struct PartitaSalvata {
    static constexpr int MANO_MASSIMA = 2000;  // a match this long is not kept
    int mano = 0;     // 2..MANO_MASSIMA: the next hand; at least one hand has a result
    int cartaro = 0;  // 1..3: the dealer of the next hand
    std::array<int, 4> totali{};                // [1..3]
    std::vector<std::array<int, 4>> punti;      // hands 1..mano-1 in order, [1..3] each

    friend bool operator==(const PartitaSalvata&, const PartitaSalvata&) = default;
};

StatoRicordo leggi_partita(const std::filesystem::path& percorso, PartitaSalvata& p, std::string* perche = nullptr);
FileChiavi partita_in_chiavi(const PartitaSalvata& p);
StatoRicordo partita_da_chiavi(const FileChiavi& f, PartitaSalvata& p, std::string* perche = nullptr);

// The player who has won the match with these totals ([1..3]): the one highest total when it
// has reached 21; 0 while nobody has, or when two share the highest total.
int vincitore_partita(const std::array<int16_t, 4>& totale);

// Moves a damaged record aside to "<file>.danneggiato" (replacing an older copy), so that the
// next save does not destroy what is left of it. Returns the copy's path, empty on failure.
std::filesystem::path metti_da_parte(const std::filesystem::path& percorso);

}  // namespace velastro
