/*
 * Turns picture identifiers into SVG file names and design sizes. Each file is parsed once into a
 * QSvgRenderer kept by type and index. Pixmaps are rendered at requested device sizes into a
 * second cache keyed by type, index, width, height and mirroring. A picture whose file is missing
 * or invalid gets a placeholder card bearing its description. disegna_immagine is the drawing
 * path: it works out the device-pixel rectangle from the painter's transform, asks pixmap for that
 * exact size, and when it can, draws it with the painter's scaling switched off.
 */
#include "platform/qt/immagini.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>

#include "core/carte.h"
#include "platform/qt/testo_qt.h"

namespace velastro {

namespace {
// Never render a picture larger than this on a side: a runaway size must not exhaust memory.
constexpr int LATO_MASSIMO = 8192;
// Rendered sizes kept before the cache starts afresh (the scale rarely changes; this only
// bounds pastes at unusual sizes).
constexpr size_t CACHE_MASSIMA = 600;
}  // namespace

Immagini::Immagini(std::filesystem::path cartella) : cartella_(std::move(cartella)) {}
Immagini::~Immagini() = default;

// Card and figure names pad the index to two digits (7 gives "carta_07.svg"); the other types
// ignore the index.
QString Immagini::nome_file(Immagine img) {
    const int i = img.indice;
    switch (img.tipo) {
        case Immagine::Nessuna: return {};
        case Immagine::Carta: return QString::asprintf("carta_%02d.svg", i);
        case Immagine::CartaO: return QString::asprintf("cartao_%02d.svg", i);
        case Immagine::DorsoV: return "dorsov.svg";
        case Immagine::DorsoO: return "dorsoo.svg";
        case Immagine::Cornice: return "cornice.svg";
        case Immagine::CorniceAbbinamenti: return "cornice_abbinamenti.svg";
        case Immagine::CorniceScore: return "cornice_score.svg";
        case Immagine::DateTime: return "datetime.svg";
        case Immagine::Testo: return "testo.svg";
        case Immagine::Tabella: return "tabella.svg";
        case Immagine::OK: return "ok.svg";
        case Immagine::Ondrina: return QString::asprintf("ondrina_%02d.svg", i);
        case Immagine::Icona: return "velastro.svg";
    }
    // Reached only for a value outside the listed types.
    return {};
}

// Design sizes in pixels become table units by dividing by PX: with PX 1.6, a 68 × 123 card
// becomes 42.5 × 76.875 units.
QSizeF Immagini::dimensione_naturale(Immagine img) {
    double w = 0, h = 0;
    switch (img.tipo) {
        case Immagine::Nessuna: break;
        case Immagine::Carta:
        case Immagine::DorsoV: w = 68; h = 123; break;
        case Immagine::CartaO:
        case Immagine::DorsoO: w = 123; h = 68; break;
        case Immagine::Cornice:
        case Immagine::CorniceAbbinamenti:
        case Immagine::DateTime:
        case Immagine::Testo: w = 238; h = 139; break;
        case Immagine::CorniceScore: w = 316; h = 139; break;
        case Immagine::Tabella: w = 75; h = 78; break;
        case Immagine::OK: w = 95; h = 14; break;
        case Immagine::Ondrina: w = 67; h = 139; break;
        case Immagine::Icona: w = 64; h = 64; break;
    }
    return {w / PX, h / PX};
}

QString Immagini::descrizione(Immagine img) {
    // Only card indices 1..NUM_CARTE take the card's name; other indices fall through to the file
    // name.
    if ((img.tipo == Immagine::Carta || img.tipo == Immagine::CartaO) && img.indice >= 1 && img.indice <= NUM_CARTE)
        return QString::fromStdString(nome_carta(img.indice));
    if (img.tipo == Immagine::Testo) return QStringLiteral("Velastro (Quintorva)");  // the title plate
    QString nome = nome_file(img);
    // Drops ".svg"; for Nessuna the name is empty and stays empty.
    nome.chop(4);
    return nome;
}

QSvgRenderer* Immagini::renderer(Immagine img) {
    // Both a parsed file and a null for a missing or invalid one are stored, so each picture
    // touches the disk at most once.
    const auto chiave = std::make_pair(static_cast<int>(img.tipo), img.indice);
    auto it = renderer_.find(chiave);
    if (it != renderer_.end()) return it->second.get();
    std::unique_ptr<QSvgRenderer> r;
    const QString nome = nome_file(img);
    if (!nome.isEmpty()) {
        const std::filesystem::path file = cartella_ / nome.toStdString();
        std::error_code ec;
        // The error_code overload does not throw; an unreadable path simply counts as missing.
        if (std::filesystem::is_regular_file(file, ec)) {
            r = std::make_unique<QSvgRenderer>(QString::fromStdString(file.string()));
            if (!r->isValid()) r.reset();
        }
    }
    return renderer_.emplace(chiave, std::move(r)).first->second.get();
}

bool Immagini::presente(Immagine img) { return renderer(img) != nullptr; }

const QPixmap& Immagini::pixmap(Immagine img, QSize pixel, bool specchio) {
    // Each side is clamped to 1..8192 before the key is formed, so all oversized requests share
    // one entry.
    pixel = pixel.boundedTo(QSize(LATO_MASSIMO, LATO_MASSIMO)).expandedTo(QSize(1, 1));
    const auto chiave = std::make_tuple(static_cast<int>(img.tipo), img.indice, pixel.width(), pixel.height(), specchio);
    if (auto it = cache_.find(chiave); it != cache_.end()) return it->second;
    // Reaching the limit empties the whole cache rather than evicting single entries; a returned
    // reference lasts until the cache is next cleared, here or by svuota.
    if (cache_.size() >= CACHE_MASSIMA) cache_.clear();

    QImage immagine(pixel, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    {
        QPainter p(&immagine);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (specchio) {
            // Flips x about the image's right edge: shift by the width, then mirror.
            p.translate(pixel.width(), 0);
            p.scale(-1, 1);
        }
        const QRectF area(0, 0, pixel.width(), pixel.height());
        if (QSvgRenderer* r = renderer(img)) {
            r->render(&p, area);
        } else if (img.tipo != Immagine::Nessuna) {
            // Placeholder: a white card with the picture's name.
            const double bordo = std::max(1.0, pixel.width() / 60.0);
            const QRectF riquadro = area.adjusted(bordo / 2, bordo / 2, -bordo / 2, -bordo / 2);
            const double raggio = std::min(pixel.width(), pixel.height()) * 0.08;
            p.setPen(QPen(QColor(90, 90, 90), bordo));
            p.setBrush(Qt::white);
            p.drawRoundedRect(riquadro, raggio, raggio);
            if (specchio) {  // the name reads the right way round
                // Undoes the mirroring so the placeholder's text is not reversed.
                p.translate(pixel.width(), 0);
                p.scale(-1, 1);
            }
            QFont f = carattere(false, false);
            // For 68 × 123 pixels this gives min(11, 30) = 11 pixel type, never below 6.
            f.setPixelSize(std::max(6, std::min(pixel.width() / 6, pixel.height() / 4)));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(riquadro.adjusted(bordo * 2, bordo * 2, -bordo * 2, -bordo * 2),
                       Qt::AlignCenter | Qt::TextWordWrap, descrizione(img));
        }
    }
    return cache_.emplace(chiave, QPixmap::fromImage(std::move(immagine))).first->second;
}

void disegna_immagine(QPainter& p, Immagini& immagini, Immagine img, const QRectF& dest, bool specchio) {
    // Nothing is drawn for Nessuna or an empty rectangle.
    if (img.tipo == Immagine::Nessuna || dest.width() <= 0 || dest.height() <= 0) return;
    const QTransform t = p.worldTransform();
    // Without a paint device the ratio is taken as 1.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Only a transform of pure scale and translation, with positive scale, takes the exact path.
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        // Each edge goes to its nearest device pixel boundary, so the picture covers only device
        // pixels inside the outward-snapped rectangle that a fill of `dest` (an erase) covers:
        // rounding the corner and the size apart could reach one row or column beyond it.
        const QRectF dispositivo = t.mapRect(dest);
        // With dpr 1, edges at 10.3 and 52.8 become 10 and 53, so the pixmap is 43 pixels wide and
        // ends exactly where the rounded right edge does.
        const double sinistra = std::round(dispositivo.left() * dpr), alto = std::round(dispositivo.top() * dpr);
        const QSize pixel(static_cast<int>(std::round(dispositivo.right() * dpr) - sinistra),
                          static_cast<int>(std::round(dispositivo.bottom() * dpr) - alto));
        if (pixel.width() < 1 || pixel.height() < 1) return;
        const QPixmap& pm = immagini.pixmap(img, pixel, specchio);
        const QPointF origine(sinistra / dpr, alto / dpr);
        p.save();
        // With an identity world transform, coordinates divided by dpr land on whole device
        // pixels, and the pixmap is drawn one to one.
        p.setWorldTransform(QTransform());
        p.drawPixmap(QRectF(origine, QSizeF(pm.width() / dpr, pm.height() / dpr)), pm, QRectF(pm.rect()));
        p.restore();
        return;
    }
    // A rotated or sheared painter: render at the size it covers and let the painter map it.
    const QRectF dispositivo = t.mapRect(dest);
    // The size is the bounding box of the mapped rectangle, at least one pixel; the painter then
    // resamples it into dest.
    const QSize pixel(std::max(1, static_cast<int>(std::lround(dispositivo.width() * dpr))),
                      std::max(1, static_cast<int>(std::lround(dispositivo.height() * dpr))));
    p.drawPixmap(dest, immagini.pixmap(img, pixel, specchio), QRectF(0, 0, pixel.width(), pixel.height()));
}

}  // namespace velastro
