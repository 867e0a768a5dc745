// The called card's badge above a computer declarer's bubble: once the card has changed hands
// the badge is erased, and nothing of it stays on the table as the window paints it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "../harness.h"
#include "platform/qt/immagini.h"
#include "platform/qt/scena.h"

namespace velastro::prova {
namespace {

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

QImage superficie(Tavolo& t, Immagini& immagini, double k) {
    CodaAzioni coda;
    ScenaTavolo s(t, immagini, coda);
    s.sincronizza();
    QImage schermo(static_cast<int>(std::ceil(800 * k)), static_cast<int>(std::ceil(600 * k)), QImage::Format_RGB32);
    QPainter p(&schermo);
    s.render(&p, QRectF(0, 0, 800 * k, 600 * k), QRectF(0, 0, 800, 600));
    return s.superficie().immagine().copy();
}

// Hands played on several seeds until a computer declarer has received the called card both from
// the person and from the other computer player; after each such call, at the person's next
// wait, the badge's place is plain table.
TEST(Chiamata, IlDistintivoDellaCartaChiamataNonLasciaTracce) {
    CartellaTemporanea vuota;
    Immagini immagini(vuota.percorso);  // placeholders: white cards with a grey border
    int dalla_persona = 0, dall_altro = 0;
    for (uint64_t seme = 1; seme <= 12 && (dalla_persona < 2 || dall_altro < 2); ++seme) {
        Partita p("", "none", seme);
        Osservatore persona;
        DriverHeadless driver(p.t, &persona);
        p.t.driver = &driver;
        int dichiarante = 0, detentore = 0;
        p.registro.osservatore = [&](const std::string& r) {
            if (tipo(r) != "call" || intero(r, "declarer") == 1 || intero(r, "holder") == 0) return;
            dichiarante = static_cast<int>(intero(r, "declarer"));
            detentore = static_cast<int>(intero(r, "holder"));
        };
        persona.prima = [&](Tavolo& t, Attesa) {
            if (dichiarante == 0) return;
            const int D = dichiarante;
            SCOPED_TRACE("seed " + std::to_string(seme) + ", declarer " + std::to_string(D) + " receives the card from " +
                         std::to_string(detentore));
            ++(detentore == 1 ? dalla_persona : dall_altro);
            dichiarante = 0;
            const double W = t.Larghezza_Carta, H = t.Altezza_Carta;
            const double x0 = t.TxtPlayer[D].Left + t.TxtPlayer[D].Width / 2 - W / 4;
            const double y0 = t.TxtPlayer[D].Top - H / 2 - 10;
            // At the design scale and at those of 1024 x 768, 1280 x 1024 and 1920 x 1080 screens.
            for (const double k : {1.6, 1.2, 1.25, 1.28, 1.65, 1.7, 1.75, 2.0}) {
                const QImage img = superficie(t, immagini, k);
                int tracce = 0, prima_riga = -1;
                // The badge's device pixels and two more all round.
                for (int y = static_cast<int>(std::floor(y0 * k)) - 2; y <= static_cast<int>(std::ceil((y0 + H / 2) * k)) + 2; ++y)
                    for (int x = static_cast<int>(std::floor(x0 * k)) - 2; x <= static_cast<int>(std::ceil((x0 + W / 2) * k)) + 2; ++x)
                        if (img.pixelColor(x, y) != QColor(0, 0x35, 0)) {
                            ++tracce;
                            if (prima_riga < 0) prima_riga = y;
                        }
                EXPECT_EQ(tracce, 0) << "at " << k << " pixels per unit, first at pixel row " << prima_riga
                                     << " (the badge spans rows " << y0 * k << " to " << (y0 + H / 2) * k << ")";
            }
        };
        ASSERT_EQ(p.gioca(6), 0) << p.stallo;
    }
    EXPECT_GE(dalla_persona, 2);
    EXPECT_GE(dall_altro, 2);
}

}  // namespace
}  // namespace velastro::prova
