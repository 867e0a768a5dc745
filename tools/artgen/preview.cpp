// velastro_art_preview <images folder> <out.png> [scale] [name prefix...]
//
// Renders the pictures onto one contact sheet, each at the given scale
// (2 by default) with its file name underneath, on a green baize so white
// cards and transparent corners both show. With name prefixes, only the
// matching pictures are drawn (handy for a close look at a few).
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

QString numbered(const char* stem, int n) {
  // The number is zero-padded to two digits, so ("carta", 7) gives carta_07.svg.
  return QString("%1_%2.svg").arg(stem).arg(n, 2, 10, QChar('0'));
}

// The default sheet: 4 rows of ten carta_01 to carta_40, 5 rows of eight cartao_01 to cartao_40,
// then the single pictures, and a last row of 13 ondrina frames. A file missing from the folder
// still gets a cell and shows as magenta.
std::vector<std::vector<QString>> sheetRows() {
  std::vector<std::vector<QString>> rows;
  for (int r = 0; r < 4; ++r) {
    std::vector<QString> row;
    for (int v = 1; v <= 10; ++v) row.push_back(numbered("carta", r * 10 + v));
    rows.push_back(row);
  }
  for (int r = 0; r < 5; ++r) {
    std::vector<QString> row;
    for (int v = 1; v <= 8; ++v) row.push_back(numbered("cartao", r * 8 + v));
    rows.push_back(row);
  }
  rows.push_back({"dorsov.svg", "dorsoo.svg", "tabella.svg", "ok.svg", "velastro.svg"});
  rows.push_back({"cornice.svg", "cornice_abbinamenti.svg", "datetime.svg", "testo.svg"});
  rows.push_back({"cornice_score.svg"});
  std::vector<QString> dance;
  for (int f = 1; f <= 13; ++f) dance.push_back(numbered("ondrina", f));
  rows.push_back(dance);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velastro_art_preview <images folder> <out.png> [scale] [prefix...]\n");
    return 2;
  }
  // Set before QGuiApplication is constructed, which reads this variable, so the tool runs without
  // a display unless the caller chose a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QString outPath = QString::fromLocal8Bit(argv[2]);
  double scale = 2.0;
  if (argc > 3) scale = std::atof(argv[3]);
  // atof returns 0 for non-numeric text, which fails the test. A NaN also fails, since every
  // comparison with it is false.
  if (!(scale > 0 && scale <= 16)) {
    std::fprintf(stderr, "velastro_art_preview: scale must be in (0, 16]\n");
    return 2;
  }
  QStringList prefixes;
  for (int i = 4; i < argc; ++i) prefixes << QString::fromLocal8Bit(argv[i]);

  auto rows = sheetRows();
  // Picked names keep the default layout order. The break adds each name once even when several
  // prefixes match it.
  if (!prefixes.isEmpty()) {
    std::vector<QString> picked;
    for (const auto& row : rows) {
      for (const auto& name : row) {
        for (const auto& p : prefixes) {
          if (name.startsWith(p)) {
            picked.push_back(name);
            break;
          }
        }
      }
    }
    // Wrap the picked pictures into rows about 1500 pixels wide.
    rows.clear();
    double rowW = 0;
    for (const auto& name : picked) {
      QSvgRenderer r(dir + "/" + name);
      // This matches the later layout pass: a cell is max(110, width·scale) wide, plus the 12 gap.
      const double w = std::max(110.0, r.defaultSize().width() * scale) + 12;
      if (rows.empty() || rowW + w > 1500) {
        rows.emplace_back();
        rowW = 0;
      }
      rows.back().push_back(name);
      rowW += w;
    }
  }

  const int gap = 12, caption = 16;
  struct Cell {
    QString name;
    QRect rect;
  };
  std::vector<Cell> cells;
  // The first pass only measures, placing every cell and finding the sheet size before any image
  // is allocated.
  int y = gap, width = 0, missing = 0;
  for (const auto& row : rows) {
    int x = gap, rowH = 0;
    for (const auto& name : row) {
      QSvgRenderer r(dir + "/" + name);
      // Files that fail to load keep a 60×60 box.
      QSize size(60, 60);
      if (r.isValid()) {
        size = (QSizeF(r.defaultSize()) * scale).toSize();
      } else {
        std::fprintf(stderr, "velastro_art_preview: cannot load %s\n", qPrintable(name));
        ++missing;
      }
      cells.push_back({name, QRect(QPoint(x, y), size)});
      // Every cell is at least 110 wide so its caption has room. With scale 2, a 238×139 frame
      // fills 476×278 and x advances by 488.
      x += std::max(size.width(), 110) + gap;
      rowH = std::max(rowH, size.height());
    }
    width = std::max(width, x);
    // Each row is as tall as its tallest picture plus the caption strip and the gap.
    y += rowH + caption + gap;
  }
  QImage sheet(width, y, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor("#2f6b3a"));
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f("sans-serif");
  f.setPixelSize(11);
  p.setFont(f);
  for (const auto& c : cells) {
    // Each file is loaded again here rather than kept from the measuring pass.
    QSvgRenderer r(dir + "/" + c.name);
    if (r.isValid()) {
      r.render(&p, QRectF(c.rect));
    } else {
      p.fillRect(c.rect, Qt::magenta);
    }
    p.setPen(Qt::white);
    // The caption is drawn in a 16-high box just below the picture, at least 110 wide,
    // left-aligned.
    p.drawText(QRect(c.rect.left(), c.rect.bottom() + 2, std::max(c.rect.width(), 110), caption),
               Qt::AlignLeft | Qt::AlignTop, c.name);
  }
  // Painting is ended before save, so the image is no longer being drawn to when it is written.
  p.end();
  if (!sheet.save(outPath)) {
    std::fprintf(stderr, "velastro_art_preview: cannot write %s\n", qPrintable(outPath));
    return 1;
  }
  std::printf("velastro_art_preview: %zu pictures drawn to %s (%dx%d)\n", cells.size(),
              qPrintable(outPath), sheet.width(), sheet.height());
  // The sheet is still written when files are missing, but the exit status is then 1.
  return missing == 0 ? 0 : 1;
}
