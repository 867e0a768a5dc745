// Points of each trick and the result of a hand, as the rules library counts them.
#include <charconv>
#include <cmath>
#include <string_view>

#include "table/tavolo.h"

namespace velastro {

namespace {
// A number of the score table as numero() writes it (" 5", "-3", " 12"), in three places: cut
// to three or with a blank added, then `dopo` blanks. The table is painted again at the end of
// every hand, a cell for each hand of the match so far: no allocation per cell.
struct Cella {
    char testo[8];
    size_t lunghezza;
    Cella(double valore, int dopo) {
        const long long n = std::llround(valore);
        char cifre[24];
        char* fine = cifre;
        if (n >= 0) *fine++ = ' ';
        fine = std::to_chars(fine, cifre + sizeof cifre, n).ptr;
        for (size_t i = 0; i < 3; ++i) testo[i] = cifre + i < fine ? cifre[i] : ' ';
        for (int i = 0; i < dopo; ++i) testo[3 + i] = ' ';
        lunghezza = 3 + static_cast<size_t>(dopo);
    }
    std::string_view vista() const { return {testo, lunghezza}; }
};
}  // namespace

void Tavolo::attribuisco_punteggio() {
    Punti_Presa = 0;
    for (int i = 1; i <= 3; ++i) Punti_Presa += Punti_Carta[ValCarta(Carte_Tavolo[i])];
    Punti_Mano(Turno, Numero_Mano) = static_cast<float>(Punti_Mano(Turno, Numero_Mano) + Punti_Presa);
    ++Prese[Turno];
}

void Tavolo::risultato() {
    const int h = Numero_Mano;
    // The rules: the talon and one point to the last trick's winner, then the contract's points,
    // doubled for a cappotto.
    const regole::Risultato r = regole::risultato(modello(regole::Fase::Finita));
    const float carte[4] = {0, r.carte[1], r.carte[2], r.carte[3]};
    const bool cappotto = r.cappotto;
    for (int p = 1; p <= 3; ++p) Punti_Mano(p, h) = static_cast<float>(r.punti[static_cast<size_t>(p)]);

    for (int i = 1; i <= 3; ++i) txtAbb[i].BackColor = colore::BIANCO;
    txtScore[1].ForeColor = colore::NERO;
    if (!r.vince_dichiarante) {
        if (cappotto) {
            txtAbb[1].imposta("CAPPOTTO !");
            suona(4);
        } else {
            txtAbb[1].imposta(std::string(30, ' '));
        }
        txtAbb[2].imposta("La coppia " + Nome_Giocatore[Coppia[1]] + "-" + Nome_Giocatore[Coppia[2]] + " " +
                          Messaggio[12]);
        txtAbb[3].imposta(std::string(30, ' '));
    } else {
        txtAbb[1].imposta(Nome_Giocatore[Dichiarante] + "  " + Messaggio[12]);
        if (cappotto) {
            txtAbb[2].imposta("CAPPOTTO !");
            suona(4);
        } else {
            txtAbb[2].imposta("");
        }
        txtAbb[3].imposta("");
    }
    for (int p = 1; p <= 3; ++p) Totale[p] = static_cast<int16_t>(Totale[p] + std::lround(Punti_Mano(p, h)));

    // The score table painted on the table: every hand of a row, then the total.
    const double y0 = cornice.Height + 12;
    superficie.ForeColor = colore::BIANCO;
    superficie.FontSize = 12;
    superficie.CurrentX = Centro_X - 10;
    superficie.CurrentY = y0 + 10;
    superficie.scrivi("PUNTI");
    superficie.colonna(110);
    superficie.scrivi("Tot.");
    superficie.a_capo();
    superficie.FontSize = 10;
    superficie.ForeColor = colore::GIALLO;
    superficie.CurrentY = y0 + 25;
    for (int p = 1; p <= 3; ++p) {
        superficie.CurrentX = 20;
        superficie.scrivi(Nome_Giocatore[p] + "   ");
        // The blanks before each number clear the one an earlier hand printed there: they are
        // printed opaque, in the table's colour, so the column shows the last hand's points.
        for (int k = 1; k <= Numero_Mano; ++k) {
            superficie.CurrentX = Centro_X - 8;
            superficie.FontTransparent = false;
            superficie.scrivi("     ");
            superficie.FontTransparent = true;
            superficie.CurrentX = Centro_X - 8;
            superficie.scrivi(Cella(Punti_Mano(p, k), 2).vista());
        }
        superficie.colonna(138);
        superficie.FontTransparent = false;
        superficie.scrivi("   ");
        superficie.FontTransparent = true;
        superficie.colonna(138);
        superficie.scrivi(Cella(Totale[p], 0).vista());
        superficie.a_capo();
        superficie.CurrentY += 10;
    }
    aggiorna_score();

    std::vector<int> punti, totali;
    for (int p = 1; p <= 3; ++p) {
        punti.push_back(static_cast<int>(std::lround(Punti_Mano(p, h))));
        totali.push_back(Totale[p]);
    }
    log(Evento("result")
            .n("hand", h)
            .n("declarer", Dichiarante)
            .n("code", Dichiarazione)
            .fv("card_points", {carte[1], carte[2], carte[3]})
            .v("card_points_thirds", {static_cast<int>(std::lround(carte[1] * 3)),
                                      static_cast<int>(std::lround(carte[2] * 3)),
                                      static_cast<int>(std::lround(carte[3] * 3))})
            .b("cappotto", cappotto)
            .v("points", punti)
            .v("totals", totali));
}

void Tavolo::aggiorna_score() {
    for (int i = 1; i <= 4; ++i) txtScore[i].BackColor = colore::BIANCO;
    txtScore[1].ForeColor = colore::NERO;
    for (int p = 1; p <= 3; ++p)
        txtScore[p + 1].imposta("    " + Nome_Giocatore[p] + "    " + numero(Totale[p]));
}

}  // namespace velastro
