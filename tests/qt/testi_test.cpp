// Every text the panels can show fits its box, as the window paints it on screens of 1024 x 768,
// 1280 x 1024 and 1920 x 1080 pixels. The texts are gathered from games played headless (with the
// widest names the names panel takes, and with everyday ones), plus the few that depend on the
// clock or that a run may not reach; each is painted in its box with the box's clipping turned
// off, so that whatever does not fit shows outside the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <set>

#include "../harness.h"
#include "platform/qt/elementi.h"
#include "platform/qt/finestra.h"
#include "platform/qt/immagini.h"
#include "platform/qt/scena.h"
#include "platform/qt/vista.h"

namespace velastro::prova {
namespace {

// The panel rows, the about box and the declaration bubbles.
std::vector<TextBox*> caselle(Tavolo& t) {
    std::vector<TextBox*> v{&t.HOL};
    for (int i = 1; i <= 3; ++i) v.push_back(&t.txtAbb[i]);
    for (int i = 1; i <= 4; ++i) v.push_back(&t.txtScore[i]);
    for (TextBox* b : {&t.TxtOrologio, &t.txtData, &t.txtGioco, &t.txtTime, &t.Text4}) v.push_back(b);
    for (int i = 1; i <= 3; ++i) v.push_back(&t.TxtPlayer[i]);
    return v;
}
std::string nome_casella(const TextBox& b) { return b.nome + (b.indice ? " " + std::to_string(b.indice) : ""); }

// A text as it is kept: every digit becomes an 8 (the digits are equally wide), so that the
// clock's texts of a whole game come down to a handful.
std::string forma(std::string s) {
    for (char& c : s)
        if (c >= '0' && c <= '9') c = '8';
    return s;
}

// Remembers every text a box of the table is given, by the box's place in caselle().
class Raccolta final : public Persona {
public:
    explicit Raccolta(std::vector<std::set<std::string>>& testi, std::unique_ptr<Persona> poi)
        : testi_(testi), poi_(std::move(poi)) {}
    void osserva(Tavolo& t) {
        const auto v = caselle(t);
        for (size_t i = 0; i < v.size(); ++i) {
            TextBox* b = v[i];
            auto prima = b->cambiato;
            b->cambiato = [this, b, i, prima] {
                testi_[i].insert(forma(b->Text));
                if (prima) prima();
            };
        }
    }
    bool agisci(Tavolo& t, Attesa a) override {
        const auto v = caselle(t);
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i]->Visible && v[i]->sola_lettura) testi_[i].insert(forma(v[i]->Text));  // not a name being edited
        return poi_->agisci(t, a);
    }

private:
    std::vector<std::set<std::string>>& testi_;
    std::unique_ptr<Persona> poi_;
};

std::vector<std::set<std::string>> testi_della_partita() {
    TavolaPronta vuota;
    std::vector<std::set<std::string>> testi(caselle(vuota.t).size());
    struct Giro {
        std::string nomi;
        const char* persona;
        uint64_t seme;
        int mani;
    };
    const std::string larghi = "menu personalize_players\nname 1 WWWWWWWWW\nname 2 MMMMMMMMM\nname 3 WÀWÀWÀWÀW\nnames_ok\n";
    const std::string soliti = "menu personalize_players\nname 1 Anna\nname 2 Bo\nname 3 Gianfranc\nnames_ok\n";
    for (const Giro& g : {Giro{larghi, "random", 1, 30}, Giro{larghi, "random", 2, 30}, Giro{larghi, "auto", 3, 40},
                          Giro{soliti, "random", 4, 30}, Giro{soliti, "auto", 5, 30}, Giro{"", "random", 6, 30}}) {
        Partita p("", "none", g.seme);
        std::string errore;
        auto copione = leggi_copione(g.nomi + "menu menu_about\n", &errore);
        Raccolta persona(testi, persona_da_copione(std::move(*copione), g.persona == std::string("auto")
                                                                              ? persona_automatica()
                                                                              : persona_a_caso(g.seme)));
        DriverHeadless driver(p.t, &persona);
        p.t.driver = &driver;
        persona.osserva(p.t);
        EXPECT_EQ(p.gioca(g.mani), 0) << p.stallo;
    }
    // What depends on the clock, at its widest, and the replay notice, which a run need not reach.
    const auto v = caselle(vuota.t);
    auto aggiungi = [&](const TextBox& b, const std::string& s) {
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] == &b) testi[i].insert(s);
    };
    aggiungi(vuota.t.TxtOrologio, "sono le 23:59:59");
    aggiungi(vuota.t.txtData, "28/08/2088");
    aggiungi(vuota.t.txtTime, "8888:59:59");
    aggiungi(vuota.t.txtAbb[1], "Nel punteggio finale saranno riportati i risultati della mano ripetuta");
    aggiungi(vuota.t.txtAbb[2], "Questi sostituiranno quelli della mano precedente");
    aggiungi(vuota.t.txtScore[2], "    WWWWWWWWW    -888");
    return testi;
}

// The scales of the table in a window filling each screen: the whole screen, and the screen less
// a title bar and a panel.
std::vector<std::pair<std::string, double>> scale_dello_schermo() {
    std::vector<std::pair<std::string, double>> v;
    Tavolo t;
    FinestraTavolo f(t, "/nonexistent");
    f.show();
    for (const QSize schermo : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)})
        for (const int tolto : {0, 60}) {
            f.setFixedSize(schermo.width(), schermo.height() - tolto);
            QApplication::processEvents();
            v.emplace_back(std::to_string(schermo.width()) + "x" + std::to_string(schermo.height()) +
                               (tolto ? " less 60" : ""),
                           f.vista().scala());
        }
    return v;
}

// The device pixels outside the box that the box's painting touched, beyond the one pixel round
// it that the smoothed edge of its background may shade.
int fuori(ScenaTavolo& s, const TextBox& b, double k) {
    const int margine = static_cast<int>(std::ceil(b.Width * k));
    const int w = static_cast<int>(std::ceil(b.Width * k)), h = static_cast<int>(std::ceil(b.Height * k));
    QImage img(w + 2 * margine, h + 2 * margine, QImage::Format_RGB32);
    const QColor vuoto(255, 0, 255);
    img.fill(vuoto);
    {
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.translate(margine, margine);
        p.scale(k, k);
        QStyleOptionGraphicsItem opzioni;
        s.elemento(b)->paint(&p, &opzioni, nullptr);
    }
    int n = 0;
    const QRgb nulla = vuoto.rgb();
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* riga = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The box's own edge may shade the pixels just beyond it.
            const bool dentro = x >= margine - 1 && x <= margine + w && y >= margine - 1 && y <= margine + h;
            if (!dentro && riga[x] != nulla) ++n;
        }
    }
    return n;
}

TEST(Testi, OgniTestoDeiPannelliStaNellaSuaCasella) {
    const auto testi = testi_della_partita();
    const auto scale = scale_dello_schermo();
    TavolaPronta tp;
    Tavolo& t = tp.t;
    CartellaTemporanea vuota;
    Immagini immagini(vuota.percorso);
    CodaAzioni coda;
    ScenaTavolo scena(t, immagini, coda);
    const auto v = caselle(t);
    ElementoTesto::ritaglia_testo = false;  // what does not fit shows outside the box
    int provati = 0, non_entrano = 0;
    size_t quanti = 0;
    for (const auto& insieme : testi) quanti += insieme.size();
    std::printf("%zu texts in %zu boxes, %zu scales\n", quanti, v.size(), scale.size());
    for (size_t i = 0; i < v.size(); ++i) {
        TextBox& b = *v[i];
        EXPECT_FALSE(testi[i].empty()) << nome_casella(b) << ": no text seen";
        b.Visible = true;
        b.Left = b.Top = 10;
        for (const std::string& testo : testi[i]) {
            b.Text = testo;
            scena.sincronizza();
            for (const auto& [schermo, k] : scale) {
                ++provati;
                const int n = fuori(scena, b, k);
                if (n > 0 && ++non_entrano <= 30)
                    ADD_FAILURE() << nome_casella(b) << " (" << b.Width * k << " x " << b.Height * k
                                  << " pixels) on a " << schermo << " screen, scale " << k << ": \"" << testo
                                  << "\" does not fit (" << n << " pixels outside)";
            }
        }
    }
    ElementoTesto::ritaglia_testo = true;
    EXPECT_EQ(non_entrano, 0) << "of " << provati;
    EXPECT_GT(provati, 1000);
    std::printf("%d texts and scales checked\n", provati);
}

// The horizontal extent of the dark pixels (the type) of a name field, in pixels: first and past
// the last column.
std::pair<int, int> inchiostro(const QImage& img) {
    int da = img.width(), a = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 300) {
                da = std::min(da, x);
                a = std::max(a, x + 1);
            }
        }
    return {da, a};
}

// In the names panel the name boxes show the whole name, the widest nine characters included:
// the field shows as much type as the same field would with all the room it wants.
TEST(Testi, IlPannelloDeiNomiMostraINomiPerIntero) {
    TavolaPronta tp;
    Tavolo& t = tp.t;
    CartellaTemporanea vuota;
    Immagini immagini(vuota.percorso);
    CodaAzioni coda;
    ScenaTavolo scena(t, immagini, coda);
    t.scegli_menu("personalize_players");
    for (const char* nome : {"WWWWWWWWW", "MMMMMMMMM", "@@@@@@@@@", "ŒŒŒŒŒŒŒŒŒ", "—————————", "Gianfranc", "Ada"}) {
        ASSERT_TRUE(t.nome_accettabile(nome)) << nome;
        for (int i = 1; i <= 3; ++i) {
            t.nome_Change(i, nome);
            scena.sincronizza();
            QLineEdit* campo = scena.campo_nome(i);
            ASSERT_EQ(campo->text().toStdString(), nome);
            const QImage mostrato = campo->grab().toImage();
            QLineEdit largo;
            largo.setFont(campo->font());
            largo.setAlignment(campo->alignment());
            largo.setFixedSize(campo->width() * 4, campo->height());
            largo.setText(campo->text());
            const auto [da, a] = inchiostro(mostrato);
            const auto [da_largo, a_largo] = inchiostro(largo.grab().toImage());
            EXPECT_NEAR(a - da, a_largo - da_largo, 1) << "box " << i << " cuts \"" << nome << "\"";
            // Nor does the type touch the field's edges.
            EXPECT_GT(da, 1) << nome;
            EXPECT_LT(a, mostrato.width() - 1) << nome;
        }
    }
}

}  // namespace
}  // namespace velastro::prova
