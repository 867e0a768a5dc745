/*
 * Turns the person's statistics and the saved match into key=value files and back, and refuses any
 * file that does not hold together. Statistiche gathers counts through aggiungi_mano and
 * aggiungi_partita. statistiche_in_chiavi writes them over a base FileChiavi so that unknown keys
 * survive. leggi_statistiche and leggi_partita read a file, reject whole-file defects through
 * difetto_del_file, then hand the keys to statistiche_da_chiavi or partita_da_chiavi, which parse
 * and cross-check every value. Any failure returns Danneggiato with a reason, and metti_da_parte
 * renames such a file aside.
 */
#include "settings/ricordi.h"

#include <algorithm>

namespace velastro {

namespace {

// With each count capped at 10^18, adding two or three of them stays well below the long long
// maximum of about 9.2·10^18.
constexpr long long kMassimoConteggio = 1'000'000'000'000'000LL;  // far beyond any count; guards sums
constexpr const char* kFormato = "1";
// Indexed by the declaration number 3..5, so kContratti[4] gives the keys "solo_dichiarate" and
// "solo_vinte"; entries 0..2 are never read.
const char* const kContratti[6] = {"", "", "", "chiamo", "solo", "solissimo"};

// Stores the reason only when the caller gave somewhere to put it, and always returns Danneggiato,
// so callers can write return danneggiato(...).
StatoRicordo danneggiato(std::string* perche, std::string motivo) {
    if (perche) *perche = std::move(motivo);
    return StatoRicordo::Danneggiato;
}

// What is wrong with the file as a whole before its values are looked at, or empty.
std::string difetto_del_file(const FileChiavi::Esito& esito, const FileChiavi& f) {
    // One damaged line is enough to refuse the whole file; only the first warning is passed on.
    if (esito.righe_danneggiate > 0) return esito.avvisi.front();
    const auto formato = f.valore("formato");
    if (!formato) return "manca il formato";
    if (*formato != kFormato) return "formato " + *formato + " sconosciuto";
    return {};
}

}  // namespace

// Every result counts as a hand played, but declarations and wins are counted only for player 1
// and only for values 3..5.
void Statistiche::aggiungi_mano(const EsitoMano& e) {
    ++mani_giocate;
    const bool della_persona = e.dichiarante == 1;
    if (della_persona && e.dichiarazione >= 3 && e.dichiarazione <= 5) {
        ++dichiarate[static_cast<size_t>(e.dichiarazione)];
        if (e.vinta_dal_dichiarante) ++vinte[static_cast<size_t>(e.dichiarazione)];
    }
    if (e.cappotto) {
        // The side that takes every trick wins the hand.
        const bool persona_vince = della_persona == e.vinta_dal_dichiarante;
        ++(persona_vince ? cappotti_fatti : cappotti_subiti);
    }
}

void Statistiche::aggiungi_partita(bool vinta) {
    ++partite_giocate;
    if (vinta) {
        ++partite_vinte;
        // The pre-increment extends the current run before the comparison, so a third win in a row
        // makes serie_attuale 3 and raises serie_migliore to at least 3; a loss resets only the
        // current run.
        serie_migliore = std::max(serie_migliore, ++serie_attuale);
    } else {
        serie_attuale = 0;
    }
}

// Only the four match fields are copied back; mani_giocate, dichiarate, vinte and the cappotto
// counts keep this object's values.
void Statistiche::annulla_partita(const Statistiche& prima) {
    partite_giocate = prima.partite_giocate;
    partite_vinte = prima.partite_vinte;
    serie_attuale = prima.serie_attuale;
    serie_migliore = prima.serie_migliore;
}

std::vector<std::pair<std::string, std::string>> Statistiche::righe() const {
    std::vector<std::pair<std::string, std::string>> r;
    std::string vinte_testo = std::to_string(partite_vinte);
    if (partite_giocate > 0)
        vinte_testo += " (" + std::to_string((partite_vinte * 100 + partite_giocate / 2) / partite_giocate) + "%)";
    r.emplace_back("Partite giocate", std::to_string(partite_giocate));
    r.emplace_back("Partite vinte", vinte_testo);
    r.emplace_back("Serie più lunga di partite vinte", std::to_string(serie_migliore));
    r.emplace_back("Mani giocate", std::to_string(mani_giocate));
    const char* nomi[6] = {"", "", "", "Chiamo", "Solo", "Solissimo"};
    for (size_t d = 3; d <= 5; ++d)
        r.emplace_back(std::string(nomi[d]) + ": dichiarati / vinti",
                       std::to_string(dichiarate[d]) + " / " + std::to_string(vinte[d]));
    r.emplace_back("Cappotti fatti", std::to_string(cappotti_fatti));
    r.emplace_back("Cappotti subiti", std::to_string(cappotti_subiti));
    return r;
}

// f is taken by value: keys already in the base stay, and the known keys are overwritten.
FileChiavi statistiche_in_chiavi(const Statistiche& s, FileChiavi f) {
    f.imposta("formato", kFormato);
    f.imposta_intero("partite_giocate", s.partite_giocate);
    f.imposta_intero("partite_vinte", s.partite_vinte);
    f.imposta_intero("serie_attuale", s.serie_attuale);
    f.imposta_intero("serie_migliore", s.serie_migliore);
    f.imposta_intero("mani_giocate", s.mani_giocate);
    for (size_t d = 3; d <= 5; ++d) {
        f.imposta_intero(std::string(kContratti[d]) + "_dichiarate", s.dichiarate[d]);
        f.imposta_intero(std::string(kContratti[d]) + "_vinte", s.vinte[d]);
    }
    f.imposta_intero("cappotti_fatti", s.cappotti_fatti);
    f.imposta_intero("cappotti_subiti", s.cappotti_subiti);
    return f;
}

StatoRicordo statistiche_da_chiavi(const FileChiavi& f, Statistiche& s, std::string* perche) {
    Statistiche letto;
    std::string manca;
    // Keeps only the first bad key and tells a present but unusable value ("non valido") from an
    // absent one ("mancante"). A bad key leaves its field at zero, and the remaining keys are
    // still read.
    const auto conteggio = [&](const std::string& chiave, long long& campo) {
        const auto v = f.intero(chiave);
        if (!v || *v < 0 || *v > kMassimoConteggio) {
            if (manca.empty()) manca = chiave + (f.valore(chiave) ? " non valido" : " mancante");
            return;
        }
        campo = *v;
    };
    conteggio("partite_giocate", letto.partite_giocate);
    conteggio("partite_vinte", letto.partite_vinte);
    conteggio("serie_attuale", letto.serie_attuale);
    conteggio("serie_migliore", letto.serie_migliore);
    conteggio("mani_giocate", letto.mani_giocate);
    for (size_t d = 3; d <= 5; ++d) {
        conteggio(std::string(kContratti[d]) + "_dichiarate", letto.dichiarate[d]);
        conteggio(std::string(kContratti[d]) + "_vinte", letto.vinte[d]);
    }
    conteggio("cappotti_fatti", letto.cappotti_fatti);
    conteggio("cappotti_subiti", letto.cappotti_subiti);
    if (!manca.empty()) return danneggiato(perche, manca);

    const Statistiche& l = letto;
    long long dichiarate = 0;
    bool vinte_ok = true;
    for (size_t d = 3; d <= 5; ++d) {
        dichiarate += l.dichiarate[d];
        vinte_ok = vinte_ok && l.vinte[d] <= l.dichiarate[d];
    }
    // Checks rules that any real history keeps: wins ≤ matches, best run ≤ wins, current run ≤
    // best run, each contract's wins ≤ its declarations, all declarations ≤ hands, and cappotti ≤
    // hands.
    if (l.partite_vinte > l.partite_giocate || l.serie_migliore > l.partite_vinte ||
        l.serie_attuale > l.serie_migliore || !vinte_ok || dichiarate > l.mani_giocate ||
        l.cappotti_fatti + l.cappotti_subiti > l.mani_giocate)
        return danneggiato(perche, "i conteggi non tornano");
    // This is the only assignment to s, so a file that fails any check leaves s untouched.
    s = letto;
    return StatoRicordo::Letto;
}

StatoRicordo leggi_statistiche(const std::filesystem::path& percorso, Statistiche& s, FileChiavi* base,
                               std::string* perche) {
    s = {};
    FileChiavi::Esito esito;
    const FileChiavi f = FileChiavi::leggi(percorso, &esito);
    // A missing file with no warning is simply Assente; one that was not read but came with a
    // warning is reported damaged with that warning.
    if (!esito.trovato) {
        if (!esito.avvisi.empty()) return danneggiato(perche, esito.avvisi.front());
        return StatoRicordo::Assente;
    }
    if (const std::string d = difetto_del_file(esito, f); !d.empty()) return danneggiato(perche, d);
    const StatoRicordo stato = statistiche_da_chiavi(f, s, perche);
    // base is filled only for a file read in full, so a rewrite never carries over keys from a
    // damaged file.
    if (stato == StatoRicordo::Letto && base) *base = f;
    return stato;
}

// totali is written as given, not recomputed; punti.1 onward follow the order of punti.
FileChiavi partita_in_chiavi(const PartitaSalvata& p) {
    FileChiavi f;
    f.imposta("formato", kFormato);
    f.imposta_intero("mano", p.mano);
    f.imposta_intero("cartaro", p.cartaro);
    f.imposta_interi("totali", {p.totali[1], p.totali[2], p.totali[3]});
    for (size_t k = 0; k < p.punti.size(); ++k)
        f.imposta_interi("punti." + std::to_string(k + 1), {p.punti[k][1], p.punti[k][2], p.punti[k][3]});
    return f;
}

StatoRicordo partita_da_chiavi(const FileChiavi& f, PartitaSalvata& p, std::string* perche) {
    PartitaSalvata letta;
    const auto mano = f.intero("mano");
    // The upper bound also limits the loop below, which reads mano-1 punti keys.
    if (!mano || *mano < 2 || *mano > PartitaSalvata::MANO_MASSIMA) return danneggiato(perche, "mano non valida");
    letta.mano = static_cast<int>(*mano);
    const auto cartaro = f.intero("cartaro");
    if (!cartaro || *cartaro < 1 || *cartaro > 3) return danneggiato(perche, "cartaro non valido");
    letta.cartaro = static_cast<int>(*cartaro);
    // Fills out[1..3] to match the players' numbering and leaves out[0] as it was. A value outside
    // ±limit or a list of another length fails the whole terna.
    const auto terna = [&](const std::string& chiave, long long limite, std::array<int, 4>& out) {
        const auto v = f.interi(chiave);
        if (!v || v->size() != 3) return false;
        for (size_t i = 0; i < 3; ++i) {
            if ((*v)[i] < -limite || (*v)[i] > limite) return false;
            out[i + 1] = static_cast<int>((*v)[i]);
        }
        return true;
    };
    if (!terna("totali", 32767, letta.totali)) return danneggiato(perche, "totali non validi");
    std::array<long long, 4> somma{};
    for (int k = 1; k < letta.mano; ++k) {
        std::array<int, 4> punti{};
        // A hand moves at most 16 match points (Solissimo with cappotto), and moves them from one
        // side to the other: the three players' points add up to zero.
        if (!terna("punti." + std::to_string(k), 16, punti) || punti[1] + punti[2] + punti[3] != 0)
            return danneggiato(perche, "punti della mano " + std::to_string(k) + " non validi");
        for (size_t g = 1; g <= 3; ++g) somma[g] += punti[g];
        letta.punti.push_back(punti);
    }
    // Example: punti.1=2,-1,-1 and punti.2=-2,4,-2 sum to 0,3,-3, so totali must read exactly
    // 0,3,-3.
    for (size_t g = 1; g <= 3; ++g)
        if (somma[g] != letta.totali[g]) return danneggiato(perche, "i totali non sono la somma delle mani");
    p = std::move(letta);
    return StatoRicordo::Letto;
}

StatoRicordo leggi_partita(const std::filesystem::path& percorso, PartitaSalvata& p, std::string* perche) {
    FileChiavi::Esito esito;
    const FileChiavi f = FileChiavi::leggi(percorso, &esito);
    if (!esito.trovato) {
        if (!esito.avvisi.empty()) return danneggiato(perche, esito.avvisi.front());
        return StatoRicordo::Assente;
    }
    if (const std::string d = difetto_del_file(esito, f); !d.empty()) return danneggiato(perche, d);
    return partita_da_chiavi(f, p, perche);
}

// Example: totals 21,21,-42 give alto 21 held by two players, so 0; totals 22,20,-42 give 1.
int vincitore_partita(const std::array<int16_t, 4>& totale) {
    const int alto = std::max({totale[1], totale[2], totale[3]});
    if (alto < 21) return 0;
    int chi = 0, quanti = 0;
    for (int g = 1; g <= 3; ++g)
        if (totale[static_cast<size_t>(g)] == alto) {
            chi = g;
            ++quanti;
        }
    return quanti == 1 ? chi : 0;
}

std::filesystem::path metti_da_parte(const std::filesystem::path& percorso) {
    std::filesystem::path copia = percorso;
    copia += ".danneggiato";
    std::error_code ec;
    // The error_code overload does not throw; any failure yields an empty path instead of the
    // copy's.
    std::filesystem::rename(percorso, copia, ec);
    return ec ? std::filesystem::path{} : copia;
}

}  // namespace velastro
