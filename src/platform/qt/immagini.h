#pragma once
// The artwork as the window shows it: each picture is read once from its SVG file and rendered
// at the exact size in device pixels it is shown at, so cards stay crisp at any window size and
// screen density. A missing or unreadable file gives a plain placeholder bearing the picture's
// name, so the game stays playable without its artwork.
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "table/controlli.h"

class QPainter;
class QRectF;
class QSvgRenderer;

namespace velastro {

class Immagini {
public:
    explicit Immagini(std::filesystem::path cartella);
    ~Immagini();
    Immagini(const Immagini&) = delete;
    Immagini& operator=(const Immagini&) = delete;

    // The file that holds a picture ("carta_07.svg"); empty for Immagine::Nessuna.
    static QString nome_file(Immagine img);
    // The picture's natural size in table units (its design size in pixels / PX).
    static QSizeF dimensione_naturale(Immagine img);
    // What a placeholder says: the card's name, or the picture's.
    static QString descrizione(Immagine img);

    // The picture rendered at `pixel` device pixels, mirrored left to right if asked.
    const QPixmap& pixmap(Immagine img, QSize pixel, bool specchio = false);
    // True when the picture's file was found and read.
    bool presente(Immagine img);
    // Forgets every rendered size (the window's scale changed); the parsed files stay.
    void svuota() { cache_.clear(); }
    size_t in_cache() const { return cache_.size(); }

private:
    QSvgRenderer* renderer(Immagine img);

    std::filesystem::path cartella_;
    std::map<std::pair<int, int>, std::unique_ptr<QSvgRenderer>> renderer_;  // null: no file
    std::map<std::tuple<int, int, int, int, bool>, QPixmap> cache_;
};

// Paints a picture into `dest` (in the painter's current coordinates). When the painter only
// scales and translates, the picture is rendered at its exact device size and placed on whole
// device pixels, so it is drawn without resampling.
void disegna_immagine(QPainter& p, Immagini& immagini, Immagine img, const QRectF& dest, bool specchio = false);

}  // namespace velastro
