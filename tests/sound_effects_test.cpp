// Which sound effect the game asks for, and when: the log records every effect that would be heard.
#include <gtest/gtest.h>

#include <numeric>

#include "harness.h"
#include "settings/settings_file.h"

using namespace velastro;
using prova::intero;
using prova::tipo;

namespace {

// Card codes 1 to 40 in order: iota counts up from 1, so m[0] is 1 and m[39] is 40.
std::vector<int> in_ordine() {
    std::vector<int> m(40);
    std::iota(m.begin(), m.end(), 1);
    return m;
}

// Writes the rustle value, with a space on each side, over the first three characters after the
// first CRLF. For 1 this writes " 1 ", so a one-digit value keeps the file the same length.
std::string file_con_fruscio(int fruscio) {
    std::string s = prova::file_con_mazzo(in_ordine(), 2);
    // Line 2 holds the card-rustle option.
    s.replace(s.find("\r\n") + 2, 3, " " + std::to_string(fruscio) + " ");
    return s;
}

}  // namespace

TEST(Suoni, OgniCartaDistribuitaEGiocataSiSente) {
    prova::Partita p("menu menu_replay\n");
    p.scrivi_impostazioni(file_con_fruscio(1));
    ASSERT_EQ(p.gioca(1), 0) << p.stallo;
    // prima_della_mano counts card sounds until the first deal. dal_precedente restarts at each
    // deal and each play, so every play needs at least one sound since the last deal or play.
    int prima_della_mano = 0, dal_precedente = 0, giocate = 0;
    bool distribuita = false;
    for (const auto& r : p.registro.righe) {
        const std::string ev = tipo(r);
        if (ev == "sound" && intero(r, "effect") == 0) {
            if (!distribuita) ++prima_della_mano;
            ++dal_precedente;
        } else if (ev == "deal") {
            distribuita = true;
            dal_precedente = 0;
        } else if (ev == "play") {
            ++giocate;
            EXPECT_GE(dal_precedente, 1) << "a card played in silence: " << r;
            dal_precedente = 0;
        }
    }
    EXPECT_EQ(prima_della_mano, 36);  // the replay skips the draw: one sound per card dealt
    EXPECT_EQ(giocate, 36);
}

TEST(Suoni, CartaDellaSceltaDelCartaro) {
    prova::Partita p("deck\n", "none");
    p.scrivi_impostazioni(file_con_fruscio(1));
    p.gioca(0);
    ASSERT_FALSE(p.eventi("draw").empty());
    const auto& righe = p.registro.righe;
    const auto draw = std::find_if(righe.begin(), righe.end(), [](const std::string& r) { return tipo(r) == "draw"; });
    // The draw must not be the first line, or draw - 1 would point before the start of the log.
    ASSERT_NE(draw, righe.begin());
    EXPECT_EQ(*(draw - 1), "{\"ev\":\"sound\",\"effect\":0}");
}

TEST(Suoni, SenzaFruscioNienteFinoAlSi) {
    // Rustle off in the file; the person switches it on at the first declaration.
    prova::Partita p("menu menu_replay\nmenu menu_card_rustle 1\n");
    p.scrivi_impostazioni(file_con_fruscio(0));
    ASSERT_EQ(p.gioca(1), 0) << p.stallo;
    const auto& righe = p.registro.righe;
    const auto prima_dichiarazione =
        std::find_if(righe.begin(), righe.end(), [](const std::string& r) { return tipo(r) == "declare"; });
    // Counts sounds from the start of the log up to, but not including, the first declaration.
    EXPECT_EQ(std::count_if(righe.begin(), prima_dichiarazione, [](const std::string& r) { return tipo(r) == "sound"; }),
              0);
    const auto prima_giocata =
        std::find_if(righe.begin(), righe.end(), [](const std::string& r) { return tipo(r) == "play"; });
    ASSERT_NE(prima_giocata, righe.end());
    EXPECT_EQ(*(prima_giocata - 1), "{\"ev\":\"sound\",\"effect\":0}");  // the very next card is heard
    // Switching rustle on also left the effects device open.
    EXPECT_TRUE(p.audio.effetti_aperti());
}

TEST(Suoni, MusicaSpentaScriveZeroENascondeLaFigura) {
    prova::TavolaPronta s;
    s.t.scegli_menu("canzoni", 1);
    EXPECT_EQ(s.t.Musica, 1);
    EXPECT_TRUE(s.t.voce("canzoni", 1)->Checked);
    // With music on, this click brings up the figure. The next pick of the same item turns music
    // off again.
    s.t.HelpOL_Click(2);
    EXPECT_TRUE(s.t.Ondrina[1].Visible);
    s.t.scegli_menu("canzoni", 1);
    EXPECT_FALSE(s.t.Ondrina[1].Visible);
    EXPECT_FALSE(s.t.voce("canzoni", 1)->Checked);
    // Reads the settings file back to check that the off state was written as 0.
    DatiImpostazioni d;
    Set_Read(s.t.file_impostazioni, d);
    EXPECT_EQ(d.Musica, 0);
}
