// The score as the window paints it after each hand: the PUNTI and "Tot." columns of the table
// surface, and the heading "TOTALI  PARTITA" of the score panel, hands played headless and
// checked on the rendered image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <map>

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
    // The table's surface as the window paints it.
    QImage superficie(Tavolo& t) {
        CodaAzioni coda;
        ScenaTavolo s(t, immagini_, coda);
        s.sincronizza();
        QImage schermo(static_cast<int>(800 * K), static_cast<int>(600 * K), QImage::Format_RGB32);
        QPainter p(&schermo);
        s.render(&p, QRectF(0, 0, 800 * K, 600 * K), QRectF(0, 0, 800, 600));
        return s.superficie().immagine().copy();
    }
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

// The pixels of a cell of the table surface, in table units.
QImage cella(const QImage& img, double x, double y, double w, double h) {
    return img.copy(QRect(static_cast<int>(std::floor(x * K)), static_cast<int>(std::floor(y * K)),
                          static_cast<int>(std::ceil(w * K)), static_cast<int>(std::ceil(h * K))));
}

// The last text printed at each place of a column (x), by line (y): what the column should show.
std::map<double, OpDisegno> ultime_scritte(const Superficie& s, double x) {
    std::map<double, OpDisegno> per_riga;
    for (const OpDisegno& op : s.ops)
        if (op.tipo == OpDisegno::Scritta && op.x1 == x && op.testo.find_first_not_of(' ') != std::string::npos)
            per_riga[op.y1] = op;
    return per_riga;
}

// From the second hand on each row of the PUNTI column shows the current hand's points alone,
// as cleanly as if nothing had been printed there before; the "Tot." column likewise.
TEST_F(Punteggio, LeColonneMostranoSoloIlPunteggioAttuale) {
    Partita p("", "none", 1);
    Osservatore persona;
    DriverHeadless driver(p.t, &persona);
    p.t.driver = &driver;
    int mani = 0;
    bool diversi = false;  // some row's points changed from one hand to the next
    std::map<double, std::string> prima;
    persona.prima = [&](Tavolo& t, Attesa a) {
        if (a != Attesa::SceltaFineMano) return;
        ++mani;
        const QImage img = superficie(t);
        for (const double x : {static_cast<double>(t.Centro_X) - 8, 138 * Superficie::larghezza_carattere(10)}) {
            const auto scritte = ultime_scritte(t.superficie, x);
            ASSERT_EQ(scritte.size(), 3u) << "hand " << mani << ", column at x = " << x;
            for (const auto& [y, op] : scritte) {
                SCOPED_TRACE("hand " + std::to_string(mani) + ", \"" + op.testo + "\" at x = " + std::to_string(x) +
                             ", y = " + std::to_string(y));
                if (x < 400 && mani > 1 && prima[y] != op.testo) diversi = true;
                if (x < 400) prima[y] = op.testo;
                // The same text printed alone on a clean table.
                Tavolo pulito;
                pulito.superficie.riempi(0, 0, 800, 600, colore::TAVOLO);
                pulito.superficie.aggiungi(op);
                const double w = 40, h = Superficie::altezza_riga(op.dimensione);
                EXPECT_TRUE(cella(img, x - 4, y, w, h) == cella(superficie(pulito), x - 4, y, w, h))
                    << "the cell shows more than its last number";
            }
        }
        t.scegli_menu("continue");
    };
    ASSERT_EQ(p.gioca(3), 0) << p.stallo;
    EXPECT_EQ(mani, 2);  // the third result ends the run before its wait
    EXPECT_TRUE(diversi) << "no hand changed a row's points: the test saw no over-print to clear";
}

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
