// The score as the window paints it: the heading "TOTALI  PARTITA" of the score panel, hands
// played headless and checked on the rendered image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

#include "../harness.h"
#include "platform/qt/immagini.h"
#include "platform/qt/scena.h"

namespace velastro::prova {
namespace {

constexpr double K = 1.6;  // window pixels per table unit at the design size

// Calls `prima` at every wait for the person, then answers as the automatic person does.
class Osservatore final : public Persona {
public:
    std::function<void(Tavolo&, Attesa)> prima;
    bool agisci(Tavolo& t, Attesa a) override {
        if (prima) prima(t, a);
        return auto_->agisci(t, a);
    }

private:
    std::unique_ptr<Persona> auto_ = persona_automatica();
};

class Punteggio : public ::testing::Test {
protected:
    // One text box of the table as the window paints it, at K pixels per unit.
    QImage casella(Tavolo& t, const TextBox& box) {
        CodaAzioni coda;
        ScenaTavolo s(t, immagini_, coda);
        s.sincronizza();
        QImage img(static_cast<int>(std::ceil(box.Width * K)), static_cast<int>(std::ceil(box.Height * K)),
                   QImage::Format_RGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.scale(K, K);
        QStyleOptionGraphicsItem opzioni;
        s.elemento(box)->paint(&p, &opzioni, nullptr);
        return img;
    }

    CartellaTemporanea vuota_;
    Immagini immagini_{vuota_.percorso};
};

// The heading of the score panel: the largest colour difference between any of its pixels and
// the row's background, as painted.
int contrasto(const QImage& riga, uint32_t sfondo_bgr) {
    const QColor sfondo(static_cast<int>(sfondo_bgr & 0xFF), static_cast<int>((sfondo_bgr >> 8) & 0xFF),
                        static_cast<int>((sfondo_bgr >> 16) & 0xFF));
    int massimo = 0;
    // Inside the row's border.
    for (int y = 3; y < riga.height() - 3; ++y)
        for (int x = 3; x < riga.width() - 3; ++x) {
            const QColor c = riga.pixelColor(x, y);
            massimo = std::max(massimo, std::abs(c.red() - sfondo.red()) + std::abs(c.green() - sfondo.green()) +
                                            std::abs(c.blue() - sfondo.blue()));
        }
    return massimo;
}

// "TOTALI  PARTITA" stays readable at every moment: before the first hand, during every hand
// (the second one and those after it included), after each result, after "Nuova partita".
TEST_F(Punteggio, LIntestazioneDeiTotaliSiLeggeSempre) {
    Partita p("", "none", 2);
    Osservatore persona;
    DriverHeadless driver(p.t, &persona);
    p.t.driver = &driver;
    std::vector<std::string> scelte = {"continue", "continue", "menu_NewGame", "continue"};
    size_t prossima = 0;
    int viste = 0, mani = 0;
    persona.prima = [&](Tavolo& t, Attesa a) {
        ++viste;
        const QImage riga = casella(t, t.txtScore[1]);
        ASSERT_EQ(t.txtScore[1].Text, "TOTALI  PARTITA");
        // Black on white differs by 765; the heading's text must stand out clearly.
        EXPECT_GE(contrasto(riga, t.txtScore[1].BackColor), 300)
            << "the heading is unreadable at a wait for " << nome_attesa(a) << " after " << mani << " hands";
        if (a == Attesa::SceltaFineMano) {
            ++mani;
            if (prossima < scelte.size()) t.scegli_menu(scelte[prossima++]);
        }
    };
    ASSERT_EQ(p.gioca(6), 0) << p.stallo;
    EXPECT_GE(mani, 5);
    EXPECT_GT(viste, 100);
}

}  // namespace
}  // namespace velastro::prova
