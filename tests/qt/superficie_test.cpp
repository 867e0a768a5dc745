// The table's persistent drawing as the window paints it.
#include <QPainter>

#include "platform/qt/immagini.h"
#include "sessione.h"

namespace velastro::prova {
namespace {

class Disegno : public ::testing::Test {
protected:
    // Paints the bare table of `t` at 1.6 window pixels per table unit and returns the backing image.
    QImage dipingi(Tavolo& t) {
        auto& s = scene_.emplace_back(std::make_unique<ScenaTavolo>(t, immagini_, coda_));
        return dipingi(*s);
    }
    QImage dipingi(ScenaTavolo& s) {
        s.sincronizza();
        QImage schermo(1280, 960, QImage::Format_RGB32);
        QPainter p(&schermo);
        s.render(&p, QRectF(0, 0, 1280, 960), QRectF(0, 0, 800, 600));
        return s.superficie().immagine().copy();
    }
    static void scrivi(Tavolo& t, const std::string& testo, uint32_t colore, double x, double y) {
        t.superficie.ForeColor = colore;
        t.superficie.CurrentX = x;
        t.superficie.CurrentY = y;
        t.superficie.scrivi(testo);
    }
    static QColor a(const QImage& img, double x, double y) {
        return img.pixelColor(static_cast<int>(x * 1.6), static_cast<int>(y * 1.6));
    }

    CartellaTemporanea vuota_;
    Immagini immagini_{vuota_.percorso()};
    CodaAzioni coda_;
    std::vector<std::unique_ptr<ScenaTavolo>> scene_;
};

TEST_F(Disegno, ANameReprintedInAnotherColourLooksLikeASinglePrint) {
    Tavolo ristampato, una_volta;
    ScenaTavolo scena(ristampato, immagini_, coda_);
    for (uint32_t c : {colore::BIANCO, colore::VERDE, colore::BIANCO, colore::VERDE}) {
        scrivi(ristampato, "Luca", c, 378.75, 586);
        dipingi(scena);  // each print reaches the screen before the next one
    }
    scrivi(una_volta, "Luca", colore::VERDE, 378.75, 586);
    EXPECT_TRUE(dipingi(scena) == dipingi(una_volta));
}

TEST_F(Disegno, PaintingOnlyTheNewOperationsGivesTheSameImageAsPaintingAll) {
    Tavolo a_poco_a_poco, tutto;
    ScenaTavolo scena(a_poco_a_poco, immagini_, coda_);
    auto passi = std::vector<std::function<void(Tavolo&)>>{
        [](Tavolo& t) { t.Pulisci_Tavolo(); },
        [](Tavolo& t) { t.superficie.incolla({Immagine::DorsoO, 0}, 20, 200, 76.875, 42.5); },
        [](Tavolo& t) { t.superficie.riquadro(0, 20, 158, 147, colore::GIALLO); },
        [](Tavolo& t) { scrivi(t, "Player2", colore::BIANCO, 5, 48); },
        [](Tavolo& t) { t.superficie.riempi(10, 10, 60, 60, colore::GIALLO_CHIARO); },
    };
    for (auto& passo : passi) {
        passo(a_poco_a_poco);
        dipingi(scena);
        passo(tutto);
    }
    EXPECT_TRUE(dipingi(scena) == dipingi(tutto));
    // A clear starts the drawing afresh.
    a_poco_a_poco.superficie.pulisci();
    EXPECT_EQ(dipingi(scena).pixelColor(20, 20), QColor(0, 0x35, 0));
}

// The score table prints blanks before each number to clear the one printed there before:
// opaque blanks hide it, whether the window paints each print as it comes or all at once.
TEST_F(Disegno, OpaqueBlanksClearThePreviousNumber) {
    Tavolo a_poco_a_poco, tutto, solo_l_ultimo;
    ScenaTavolo scena(a_poco_a_poco, immagini_, coda_);
    auto stampa = [](Tavolo& t, const std::string& testo, bool opaca) {
        t.superficie.FontSize = 10;
        t.superficie.FontTransparent = !opaca;
        scrivi(t, testo, colore::GIALLO, 392, 146.375);
        t.superficie.FontTransparent = true;
    };
    for (Tavolo* t : {&a_poco_a_poco, &tutto, &solo_l_ultimo}) t->superficie.riempi(0, 0, 800, 600, colore::TAVOLO);
    for (const char* numero : {"-2   ", " 1   ", "-4   ", " 1   "}) {
        for (Tavolo* t : {&a_poco_a_poco, &tutto}) {
            stampa(*t, "     ", true);
            stampa(*t, numero, false);
        }
        dipingi(scena);
    }
    stampa(solo_l_ultimo, " 1   ", false);
    EXPECT_TRUE(dipingi(scena) == dipingi(solo_l_ultimo));
    EXPECT_TRUE(dipingi(tutto) == dipingi(solo_l_ultimo));
    // A transparent print leaves what lay beneath.
    Tavolo trasparente;
    trasparente.superficie.riempi(0, 0, 800, 600, colore::TAVOLO);
    stampa(trasparente, "-2   ", false);
    stampa(trasparente, "     ", false);
    stampa(trasparente, " 1   ", false);
    EXPECT_FALSE(dipingi(trasparente) == dipingi(solo_l_ultimo));
}

TEST_F(Disegno, AMirroredPasteExtendsLeftwardsFromItsPlace) {
    Tavolo t;
    t.superficie.riempi(0, 0, 800, 600, colore::TAVOLO);
    t.superficie.incolla({Immagine::CartaO, 5}, 500, 300, -76.875, 42.5);
    t.superficie.incolla({Immagine::CartaO, 5}, 500, 400, 76.875, 42.5);
    const QImage img = dipingi(t);
    const QColor verde(0, 0x35, 0);
    EXPECT_NE(a(img, 460, 320), verde);  // mirrored: from 423 to 500
    EXPECT_EQ(a(img, 540, 320), verde);
    EXPECT_EQ(a(img, 460, 420), verde);  // plain: from 500 to 577
    EXPECT_NE(a(img, 540, 420), verde);
}

}  // namespace
}  // namespace velastro::prova
