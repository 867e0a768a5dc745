#pragma once
// A table laid out as at start-up, with hands dealt to order, the declarations made, and a
// person at the bottom who follows a script (and nobody after it, so that any wait the script
// does not answer fails the test instead of hanging).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "sound/audio.h"
#include "table/tavolo.h"

namespace velastro::prova {

class RegistroInMemoria final : public Registro {
public:
    void scrivi(const Evento& e) override { righe.push_back(e.riga()); }
    std::vector<std::string> righe;
    // The lines of one kind of event, in order.
    std::vector<std::string> di(const std::string& ev) const {
        std::vector<std::string> v;
        for (const auto& r : righe)
            if (r.rfind("{\"ev\":\"" + ev + "\"", 0) == 0) v.push_back(r);
        return v;
    }
};

// One script action.
inline Azione clic(int carta) { return Azione{Azione::Carta, carta, 0, 0, 0, false, {}, 0}; }
inline Azione tabella(double x, double y) { return Azione{Azione::Tabella, 0, 0, x, y, false, {}, 0}; }
inline Azione ok() { return Azione{Azione::Ok, 0, 0, 0, 0, false, {}, 0}; }
// The centre of the calling table's cell for card c.
inline Azione chiama(int c) { return tabella(15.8 + 18.4 * (ValCarta(c) - 1) + 9.2, 18.0 * (Seme(c) - 1) + 9.0); }

class TavoloDiProva : public ::testing::Test {
protected:
    TavoloDiProva() {
        t.audio = &audio;
        t.registro = &registro;
        t.file_impostazioni = std::filesystem::temp_directory_path() / "velastro-contratto-inesistente" / "config.qvz";
        usa_persona(nullptr);
        t.Form_Load();
        t.layout_iniziale();
        t.Nome_Giocatore = {"", "Luca", "Bruno", "Carla"};
        // The declaration bubbles, the calling table and the OK label where the declarations put them.
        const float W = t.Larghezza_Carta, H = t.Altezza_Carta;
        t.TxtPlayer[1].Left = t.Centro_X - W / 2;
        t.TxtPlayer[1].Top = 2 * t.Centro_Y - 1.8 * H;
        t.TxtPlayer[2].Left = t.Centro_X + 2.7 * W;
        t.TxtPlayer[3].Left = t.Centro_X - 3.8 * W;
        t.TxtPlayer[2].Top = t.TxtPlayer[3].Top = t.Centro_Y - 70;
        for (int p = 1; p <= 3; ++p) t.TxtPlayer[p].Visible = true;
        t.Tabella.Left = t.TxtPlayer[1].Width + t.Centro_X;
        t.Tabella.Top = 2 * t.Centro_Y - 2 * H - 5;
        t.LblOK.Left = t.TxtPlayer[1].Left + t.TxtPlayer[1].Width + 10;
        t.LblOK.Top = t.TxtPlayer[1].Top;
    }

    // The person follows `copione`, then nobody.
    void usa_persona(std::vector<Azione> copione, std::unique_ptr<Persona> poi = nullptr) {
        persona = persona_da_copione(std::move(copione), std::move(poi));
        usa_persona(persona.get());
    }
    void usa_persona(Persona* p) {
        driver = std::make_unique<DriverHeadless>(t, p);
        t.driver = driver.get();
    }

    // Deals: each player gets its fixed cards, the talon is `monte` in this order. The rest of
    // the deck fills the hands in ascending order, the hand of `solo_basse` (if any) only with
    // cards of value 4 or more, so that its Assi, Due and Tre are exactly the fixed ones.
    void distribuisci(const std::array<std::vector<int>, 4>& fisse, const std::array<int, 4>& monte,
                      int solo_basse = 0) {
        std::set<int> libere;
        for (int c = 1; c <= NUM_CARTE; ++c) libere.insert(c);
        std::array<std::vector<int>, 4> mani;
        for (int p = 1; p <= 3; ++p)
            for (int c : fisse[p]) {
                ASSERT_EQ(libere.erase(c), 1u) << "card " << c << " twice";
                mani[p].push_back(c);
            }
        for (int c : monte) ASSERT_EQ(libere.erase(c), 1u) << "card " << c << " twice";
        auto riempi = [&](int p, bool basse) {
            for (auto it = libere.begin(); it != libere.end() && mani[p].size() < 12;) {
                if (!basse || ValCarta(*it) >= 4) {
                    mani[p].push_back(*it);
                    it = libere.erase(it);
                } else {
                    ++it;
                }
            }
        };
        if (solo_basse) riempi(solo_basse, true);
        for (int p = 1; p <= 3; ++p) riempi(p, false);
        int k = 1;
        t.Carte_In_Mano = {};
        for (int p = 1; p <= 3; ++p) {
            ASSERT_EQ(mani[p].size(), 12u) << "player " << p;
            for (int s = 1; s <= 12; ++s) {
                t.Carte_In_Mano[p][s] = mani[p][static_cast<size_t>(s - 1)];
                t.Mazzo[k++] = static_cast<int16_t>(mani[p][static_cast<size_t>(s - 1)]);
            }
        }
        for (int i = 0; i < 4; ++i) t.Mazzo[37 + i] = static_cast<int16_t>(monte[static_cast<size_t>(i)]);
        t.Mazzo_Distribuito = t.Mazzo;
        distribuito = t.Mazzo_Distribuito;
        for (int p = 1; p <= 3; ++p) t.OrdMieCarte(p, 12);
        t.ricostruisci_mappe();
        t.Ridisegno_Monte();
        t.Carte_Giocate = 0;
        t.Fase = 0;
    }

    // The declarations ended with `codice` (3 Chiamo, 4 Solo, 5 Solissimo) by `dichiarante`.
    void dichiara(int dichiarante, int codice) {
        t.Dichiarante = dichiarante;
        t.Dichiarazione = codice;
        t.Dichiarazioni = {0, 1, 1, 1};
        t.Dichiarazioni[static_cast<size_t>(dichiarante)] = codice;
        t.Turno = t.Di_Mano = 1;
    }

    // The contract as the match loop runs it.
    void contratto() {
        switch (t.Dichiarazione) {
            case 5: t.Dec_SOLISSIMO(); break;
            case 4: t.Dec_SOLO(); t.ritardo(5); t.Prendo_Monte(); break;
            default: t.Dec_CHIAMO(); t.ritardo(5); t.Prendo_Monte(); break;
        }
    }

    std::vector<int> mano(int p, int n = 12) const {
        std::vector<int> v(t.Carte_In_Mano[static_cast<size_t>(p)].begin() + 1,
                           t.Carte_In_Mano[static_cast<size_t>(p)].begin() + 1 + n);
        std::sort(v.begin(), v.end());
        return v;
    }
    std::array<int, 4> monte() const { return {t.Mazzo[37], t.Mazzo[38], t.Mazzo[39], t.Mazzo[40]}; }

    // After a contract: twelve cards in each hand, four in the talon, every card once; nothing
    // left waiting, marked or running; the saved deal untouched.
    void verifica_dopo_il_contratto() {
        std::array<int, 41> volte{};
        for (int p = 1; p <= 3; ++p)
            for (int s = 1; s <= 12; ++s) {
                const int c = t.Carte_In_Mano[static_cast<size_t>(p)][static_cast<size_t>(s)];
                ASSERT_TRUE(c >= 1 && c <= NUM_CARTE) << "player " << p << " slot " << s << " holds " << c;
                ++volte[static_cast<size_t>(c)];
            }
        for (int i = 37; i <= 40; ++i) ++volte[static_cast<size_t>(t.Mazzo[static_cast<size_t>(i)])];
        for (int c = 1; c <= NUM_CARTE; ++c) EXPECT_EQ(volte[static_cast<size_t>(c)], 1) << "card " << c;
        EXPECT_EQ(t.Fase, 0);
        EXPECT_FALSE(t.LblOK.Visible);
        EXPECT_FALSE(t.Tabella.Visible);
        for (Timer* tm : {&t.EOcarta, &t.NScarta, &t.EOdorsov, &t.NSdorsov}) EXPECT_FALSE(tm->Enabled) << tm->nome;
        for (int c = 1; c <= NUM_CARTE; ++c) EXPECT_FALSE(t.carta[c].incorniciata) << "card " << c;
        EXPECT_EQ(t.Mazzo_Distribuito, distribuito);
    }

    // The talon lies at the top centre as after the deal: the last four backs painted are there,
    // nothing has been erased over them since, and the movable back is hidden.
    void verifica_monte_al_centro() {
        const float W = t.Larghezza_Carta, H = t.Altezza_Carta;
        EXPECT_FALSE(t.dorsov.Visible);
        const auto& ops = t.superficie.ops;
        std::vector<size_t> dorsi;
        for (size_t k = 0; k < ops.size(); ++k)
            if (ops[k].tipo == OpDisegno::Incolla && ops[k].img.tipo == Immagine::DorsoV) dorsi.push_back(k);
        ASSERT_GE(dorsi.size(), 4u);
        for (int i = 1; i <= 4; ++i) {
            const OpDisegno& op = ops[dorsi[dorsi.size() - 4 + static_cast<size_t>(i - 1)]];
            EXPECT_DOUBLE_EQ(op.x1, t.Centro_X - W + (i - 1) * W / 2);
            EXPECT_DOUBLE_EQ(op.y1, 100);
            EXPECT_DOUBLE_EQ(op.x2, W);
            EXPECT_DOUBLE_EQ(op.y2, H);
        }
        for (size_t k = dorsi[dorsi.size() - 4]; k < ops.size(); ++k) {
            const OpDisegno& op = ops[k];
            const bool sopra = op.x1 < t.Centro_X + 1.5 * W && op.x2 > t.Centro_X - W && op.y1 < 100 + H && op.y2 > 100;
            EXPECT_FALSE(op.tipo == OpDisegno::Riempi && sopra) << "erased over the talon at step " << k;
        }
    }

    Tavolo t;
    AudioMuto audio;
    RegistroInMemoria registro;
    std::unique_ptr<Persona> persona;
    std::unique_ptr<DriverHeadless> driver;
    std::array<int16_t, 41> distribuito{};
};

}  // namespace velastro::prova
