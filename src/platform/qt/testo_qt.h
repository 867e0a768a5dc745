#pragma once
// Colours, type and text as the table draws them. Type sizes are points at the design scale,
// where a 1280-pixel-wide table shows one table unit as PX (1.6) pixels at 96 dots per inch.
#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

class QPainter;
class QRectF;

namespace velastro {

// A 0xBBGGRR colour of the game.
inline QColor colore_qt(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

// The height of type of `punti` points, in table units.
inline double punti_in_unita(double punti) { return punti * 96.0 / 72.0 / 1.6; }

// The table's sans-serif face, or the serif one (the about box).
QFont carattere(bool serif, bool grassetto);

// The rectangle (table units) that text drawn by disegna_testo with the same arguments covers.
QRectF misura_testo(QPainter& p, const QRectF& r, double punti, int flags, const QString& testo,
                    bool grassetto = false, bool serif = false);

// The largest type size, not above `punti`, at which text drawn by disegna_testo with the same
// arguments stays inside `r`: `punti` itself for a text that fits, a smaller size for one that
// would be cut at the edge of its box (down to a floor of 4 points).
double punti_che_entrano(QPainter& p, const QRectF& r, double punti, int flags, const QString& testo,
                         bool grassetto = false, bool serif = false);

// Draws text inside `r` (table units) with the Qt alignment and wrapping `flags`.
void disegna_testo(QPainter& p, const QRectF& r, double punti, int flags, const QString& testo, const QColor& colore,
                   bool grassetto = false, bool serif = false);

}  // namespace velastro
