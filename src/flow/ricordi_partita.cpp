// The person's records between hands: the statistics, and the match in progress that
// "Riprendi la partita" takes up again at the next start. Nothing here runs without a data
// folder, so a headless run neither reads nor writes the person's files.
#include <cmath>
#include <cstdio>

#include "table/tavolo.h"

namespace velastro {

void Tavolo::leggi_ricordi() {
    if (cartella_dati.empty()) return;
    std::string perche;
    if (leggi_statistiche(file_statistiche(), statistiche, &statistiche_lette_, &perche) ==
        StatoRicordo::Danneggiato) {
        const auto copia = metti_da_parte(file_statistiche());
        avvisi_ricordi_.push_back("Il file delle statistiche era danneggiato (" + perche +
                                  "): le statistiche ripartono da zero." +
                                  (copia.empty() ? "" : " Il vecchio file è stato conservato in " + copia.string()));
        statistiche = {};
        statistiche_lette_ = {};
    }
    perche.clear();
    switch (leggi_partita(file_partita(), partita_salvata_, &perche)) {
        case StatoRicordo::Letto:
            voce("menu_riprendi")->Enabled = true;
            break;
        case StatoRicordo::Danneggiato: {
            const auto copia = metti_da_parte(file_partita());
            avvisi_ricordi_.push_back("Il file della partita in corso era danneggiato (" + perche +
                                      "): la partita non può essere ripresa." +
                                      (copia.empty() ? "" : " Il vecchio file è stato conservato in " + copia.string()));
            break;
        }
        case StatoRicordo::Assente:
            break;
    }
}

void Tavolo::mostra_avvisi_ricordi() {
    const std::vector<std::string> avvisi = std::move(avvisi_ricordi_);
    avvisi_ricordi_.clear();
    for (const std::string& a : avvisi) avviso(a);
}

void Tavolo::errore_ricordi(const std::string& errore) {
    // A failure that repeats at every hand is reported once.
    if (!errore.empty() && errore != ultimo_errore_ricordi_) std::fprintf(stderr, "velastro: %s\n", errore.c_str());
    ultimo_errore_ricordi_ = errore;
}

void Tavolo::scrivi_statistiche() {
    std::string errore;
    statistiche_lette_ = statistiche_in_chiavi(statistiche, std::move(statistiche_lette_));
    statistiche_lette_.scrivi(file_statistiche(), &errore);
    errore_ricordi(errore);
}

void Tavolo::salva_partita(int mano, int cartaro) {
    if (mano < 2 || mano > PartitaSalvata::MANO_MASSIMA) {
        dimentica_partita();
        return;
    }
    PartitaSalvata p;
    p.mano = mano;
    p.cartaro = cartaro;
    for (int g = 1; g <= 3; ++g) p.totali[static_cast<size_t>(g)] = Totale[static_cast<size_t>(g)];
    for (int k = 1; k < mano; ++k)
        p.punti.push_back({0, static_cast<int>(std::lround(Punti_Mano(1, k))),
                           static_cast<int>(std::lround(Punti_Mano(2, k))),
                           static_cast<int>(std::lround(Punti_Mano(3, k)))});
    std::string errore;
    partita_in_chiavi(p).scrivi(file_partita(), &errore);
    errore_ricordi(errore);
}

void Tavolo::ricorda_mano() {
    if (cartella_dati.empty()) return;
    const int h = Numero_Mano;
    statistiche_prima_ = statistiche;
    ultima_mano_registrata_ = true;
    EsitoMano e;
    e.dichiarante = Dichiarante;
    e.dichiarazione = Dichiarazione;
    e.vinta_dal_dichiarante = Punti_Mano(Dichiarante, h) > 0;
    e.cappotto = Prese[Coppia[1]] + Prese[Coppia[2]] == 12 || Prese[Dichiarante] == 12;
    statistiche.aggiungi_mano(e);
    const int vincitore = vincitore_partita(Totale);
    if (vincitore != 0) statistiche.aggiungi_partita(vincitore == 1);
    scrivi_statistiche();
    // A decided match is over: nothing to take up again.
    if (vincitore != 0) dimentica_partita();
    else salva_partita(h + 1, prossimo_giocatore(Cartaro));
}

void Tavolo::ricorda_tutti_passano() {
    if (cartella_dati.empty()) return;
    // The same hand is dealt again by the next dealer; before the match's first result there is
    // nothing worth keeping.
    if (Numero_Mano >= 2) salva_partita(Numero_Mano, Cartaro);
}

void Tavolo::ricorda_ripetizione() {
    if (cartella_dati.empty()) return;
    if (ultima_mano_registrata_) {
        statistiche.annulla_partita(statistiche_prima_);
        ultima_mano_registrata_ = false;
        scrivi_statistiche();
    }
    // Between hands again, before the hand to be replayed: taken up after a restart, the match
    // deals that hand afresh.
    salva_partita(Numero_Mano, Cartaro);
}

void Tavolo::dimentica_partita() {
    if (cartella_dati.empty()) return;
    std::error_code ec;
    std::filesystem::remove(file_partita(), ec);
    if (ec) errore_ricordi("impossibile togliere " + file_partita().string() + ": " + ec.message());
}

void Tavolo::menu_riprendi_Click() {
    // Only while the dealer draw waits for its first card (not while the names panel is open).
    if (Fase != 1 || voce("menu_replay")->Checked) return;
    ripresa_chiesta = true;
}

void Tavolo::riprendi_partita() {
    ripresa_chiesta = false;
    const PartitaSalvata& p = partita_salvata_;
    Numero_Mano = p.mano;
    Cartaro = p.cartaro;
    Punti_Mano.azzera();
    for (int k = 1; k < p.mano; ++k)
        for (int g = 1; g <= 3; ++g)
            Punti_Mano(g, k) = static_cast<float>(p.punti[static_cast<size_t>(k - 1)][static_cast<size_t>(g)]);
    for (int g = 1; g <= 3; ++g) Totale[static_cast<size_t>(g)] = static_cast<int16_t>(p.totali[static_cast<size_t>(g)]);
    Prese = {};
    // The names belong to the start of a match; this one is already under way.
    voce("personalize_players")->Enabled = false;
    aggiorna_score();
    txtAbb[1].imposta("Partita ripresa");
    txtAbb[2].imposta("Si gioca la " + std::to_string(Numero_Mano) + "^ mano");
    Posiziona_Players();
}

void Tavolo::menu_statistiche_Click() {
    Dialogo d;
    d.titolo = "Statistiche";
    d.testo = "Le partite e le mani giocate in questa finestra";
    d.righe = statistiche.righe();
    d.bottoni = {"Chiudi", "Azzera"};
    if (driver->dialogo(d) != 1) return;
    Dialogo conferma;
    conferma.titolo = "Statistiche";
    conferma.testo = "Azzerare tutte le statistiche?";
    conferma.bottoni = {"Annulla", "Azzera"};  // the first is the default: Return keeps them
    if (driver->dialogo(conferma) != 1) return;
    statistiche = {};
    ultima_mano_registrata_ = false;
    if (!cartella_dati.empty()) scrivi_statistiche();
}

}  // namespace velastro
