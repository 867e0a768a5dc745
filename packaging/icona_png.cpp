// velastro_icona_png <icon.svg> <out.png> <size>
//
// Renders the game's icon into a square PNG of the given size on a transparent background, for
// desktops that want a bitmap icon beside the scalable one.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: velastro_icona_png <icon.svg> <out.png> <size>\n");
        return 2;
    }
    const int lato = std::atoi(argv[3]);
    if (lato < 16 || lato > 1024) {
        std::fprintf(stderr, "velastro_icona_png: the size must be 16 to 1024 pixels\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString ingresso = QString::fromLocal8Bit(argv[1]);
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer svg(ingresso);
    if (!svg.isValid()) {
        std::fprintf(stderr, "velastro_icona_png: cannot read the picture %s\n", argv[1]);
        return 1;
    }
    QImage immagine(lato, lato, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&pittore);
    pittore.end();
    QDir().mkpath(QFileInfo(uscita).absolutePath());
    if (!immagine.save(uscita, "PNG")) {
        std::fprintf(stderr, "velastro_icona_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
