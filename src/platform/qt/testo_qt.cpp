/*
 * Picks the table's type faces, and measures, fits and draws text in table units. Measuring and
 * drawing both shrink the painter by 16 and set a pixel size 16 times larger. The font's pixel
 * size is a whole number, so type sizes keep steps of a sixteenth of a unit. Both paths build the
 * same font and apply the same transform, so the measured box matches the drawn text.
 */
#include "platform/qt/testo_qt.h"

#include <QPainter>
#include <QRectF>
#include <cmath>

namespace velastro {

namespace {
// Text is laid out at this many sub-units per table unit, so that type sizes that are not
// whole numbers of units keep their size.
constexpr double SUDDIVISIONE = 16.0;
}  // namespace

QFont carattere(bool serif, bool grassetto) {
    QFont f;
    if (serif) {
        // Families are tried in order; the style hint picks a fallback when none is installed.
        f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"), QStringLiteral("serif")});
        f.setStyleHint(QFont::Serif);
    } else {
        f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")});
        f.setStyleHint(QFont::SansSerif);
    }
    f.setBold(grassetto);
    return f;
}

namespace {
QFont carattere_di(double punti, bool grassetto, bool serif) {
    QFont f = carattere(serif, grassetto);
    // 10 points give 10 × 96 / 72 / 1.6 ≈ 8.33 units, × 16 ≈ 133.3, so 133 pixels; at least 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(punti_in_unita(punti) * SUDDIVISIONE))));
    return f;
}
}  // namespace

QRectF misura_testo(QPainter& p, const QRectF& r, double punti, int flags, const QString& testo, bool grassetto,
                    bool serif) {
    // Empty text measures as a zero-size rectangle at r's corner, and the painter is not touched.
    if (testo.isEmpty()) return QRectF(r.topLeft(), QSizeF(0, 0));
    p.save();
    p.scale(1.0 / SUDDIVISIONE, 1.0 / SUDDIVISIONE);
    p.setFont(carattere_di(punti, grassetto, serif));
    const QRectF b = p.boundingRect(
        QRectF(r.x() * SUDDIVISIONE, r.y() * SUDDIVISIONE, r.width() * SUDDIVISIONE, r.height() * SUDDIVISIONE), flags,
        testo);
    p.restore();
    // Dividing by 16 turns the result back into table units.
    return QRectF(b.x() / SUDDIVISIONE, b.y() / SUDDIVISIONE, b.width() / SUDDIVISIONE, b.height() / SUDDIVISIONE);
}

double punti_che_entrano(QPainter& p, const QRectF& r, double punti, int flags, const QString& testo, bool grassetto,
                         bool serif) {
    constexpr double MINIMO = 4, PASSO = 0.2;
    const auto entra = [&](double s) {
        const QRectF b = misura_testo(p, r, s, flags, testo, grassetto, serif);
        // The small tolerance keeps an exact fit from failing on rounding.
        return b.width() <= r.width() + 1e-6 && b.height() <= r.height() + 1e-6;
    };
    if (testo.isEmpty() || entra(punti)) return punti;
    double s = punti;
    // From 5 points it tries 4.8, 4.6, and so on down to about 4. If none fits, the last size
    // tried is returned even though the text still overflows.
    while (s - PASSO >= MINIMO) {
        s -= PASSO;
        if (entra(s)) return s;
    }
    return s;
}

void disegna_testo(QPainter& p, const QRectF& r, double punti, int flags, const QString& testo, const QColor& colore,
                   bool grassetto, bool serif) {
    // Nothing is drawn for empty text or an empty box.
    if (testo.isEmpty() || r.width() <= 0 || r.height() <= 0) return;
    const QFont f = carattere_di(punti, grassetto, serif);
    p.save();
    p.scale(1.0 / SUDDIVISIONE, 1.0 / SUDDIVISIONE);
    p.setFont(f);
    p.setPen(colore);
    p.drawText(QRectF(r.x() * SUDDIVISIONE, r.y() * SUDDIVISIONE, r.width() * SUDDIVISIONE, r.height() * SUDDIVISIONE),
               flags, testo);
    p.restore();
}

}  // namespace velastro
