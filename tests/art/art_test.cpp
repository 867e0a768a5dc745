// Checks the pictures written by velastro_artgen: every file is there at its
// natural size, is self-contained, and (with QtSvg) loads and draws as the
// window will draw it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef VELASTRO_ART_WITH_QTSVG
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>
#endif

namespace {

namespace fs = std::filesystem;

struct Expected {
  std::string name;
  int width;
  int height;
};

std::string numbered(const char* stem, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%02d.svg", stem, n);
  return buf;
}

const std::vector<Expected>& expectedPictures() {
  static const std::vector<Expected> all = [] {
    std::vector<Expected> v;
    for (int c = 1; c <= 40; ++c) v.push_back({numbered("carta", c), 68, 123});
    for (int c = 1; c <= 40; ++c) v.push_back({numbered("cartao", c), 123, 68});
    v.push_back({"dorsov.svg", 68, 123});
    v.push_back({"dorsoo.svg", 123, 68});
    for (const char* f : {"cornice.svg", "cornice_abbinamenti.svg", "datetime.svg", "testo.svg"}) {
      v.push_back({f, 238, 139});
    }
    v.push_back({"cornice_score.svg", 316, 139});
    v.push_back({"tabella.svg", 75, 78});
    v.push_back({"ok.svg", 95, 14});
    for (int f = 1; f <= 13; ++f) v.push_back({numbered("ondrina", f), 67, 139});
    v.push_back({"velastro.svg", 256, 256});
    return v;
  }();
  return all;
}

fs::path pathOf(const std::string& name) { return fs::path(VELASTRO_ART_DIR) / name; }

std::string readAll(const std::string& name) {
  std::ifstream in(pathOf(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string attributeOfRoot(const std::string& svg, const std::string& attr) {
  const std::string root = svg.substr(0, svg.find('>'));
  std::smatch m;
  if (std::regex_search(root, m, std::regex("\\s" + attr + "=\"([^\"]*)\""))) return m[1];
  return {};
}

TEST(ArtFiles, EveryPictureIsThereAtItsNaturalSize) {
  for (const auto& e : expectedPictures()) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(fs::is_regular_file(pathOf(e.name))) << "missing " << pathOf(e.name);
    const std::string svg = readAll(e.name);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u) << "does not start with <svg";
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << "not closed";
    EXPECT_EQ(attributeOfRoot(svg, "width"), std::to_string(e.width));
    EXPECT_EQ(attributeOfRoot(svg, "height"), std::to_string(e.height));
    EXPECT_EQ(attributeOfRoot(svg, "viewBox"),
              "0 0 " + std::to_string(e.width) + ' ' + std::to_string(e.height));
    // Repeated emblems go through <defs>/<use>, which keeps every file small.
    EXPECT_LT(svg.size(), 40u * 1024u);
  }
}

// A reference to a missing id draws nothing in QtSvg without failing the
// load, so every #id used must be defined once in the same file.
TEST(ArtFiles, EveryReferenceResolvesInsideItsFile) {
  const std::regex idRe("\\sid=\"([^\"]+)\"");
  const std::regex refRe("(?:xlink:href=\"#|url\\(#)([^\")]+)");
  for (const auto& e : expectedPictures()) {
    SCOPED_TRACE(e.name);
    const std::string svg = readAll(e.name);
    std::map<std::string, int> ids;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), idRe); it != std::sregex_iterator();
         ++it) {
      ++ids[(*it)[1]];
    }
    for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << "id defined twice: " << id;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), refRe); it != std::sregex_iterator();
         ++it) {
      EXPECT_TRUE(ids.count((*it)[1])) << "unresolved reference #" << (*it)[1];
    }
  }
}

// Each card and each dance pose must be its own drawing: a copy would show
// the wrong card or freeze the dance.
TEST(ArtFiles, CardsAndDancePosesAreAllDistinct) {
  for (const char* stem : {"carta", "cartao", "ondrina"}) {
    const int count = std::string(stem) == "ondrina" ? 13 : 40;
    std::map<std::string, std::string> seen;
    for (int i = 1; i <= count; ++i) {
      const std::string name = numbered(stem, i);
      auto [it, fresh] = seen.emplace(readAll(name), name);
      EXPECT_TRUE(fresh) << name << " is the same drawing as " << it->second;
    }
  }
}

#ifdef VELASTRO_ART_WITH_QTSVG

QImage render(const std::string& name, double scale) {
  QSvgRenderer r(QString::fromStdString(pathOf(name).string()));
  QImage img((QSizeF(r.defaultSize()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  r.render(&p);
  p.end();
  return img;
}

double opaqueShare(const QImage& img) {
  long opaque = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) > 200;
  }
  return static_cast<double>(opaque) / (img.width() * img.height());
}

TEST(ArtRender, EveryPictureLoadsAndDraws) {
  for (const auto& e : expectedPictures()) {
    SCOPED_TRACE(e.name);
    QSvgRenderer r(QString::fromStdString(pathOf(e.name).string()));
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.defaultSize(), QSize(e.width, e.height));
    const double share = opaqueShare(render(e.name, 1.0));
    // The dancer and the icon stand on a transparent ground; the rest are
    // solid cards and panels.
    const bool sprite = e.name.rfind("ondrina", 0) == 0 || e.name == "velastro.svg";
    EXPECT_GT(share, sprite ? 0.04 : 0.9);
  }
}

// Cards have rounded corners: the very corner is see-through while the
// middle of each edge is drawn.
TEST(ArtRender, CardsHaveRoundedCorners) {
  std::vector<std::string> cards = {"dorsov.svg", "dorsoo.svg"};
  for (int c = 1; c <= 40; ++c) {
    cards.push_back(numbered("carta", c));
    cards.push_back(numbered("cartao", c));
  }
  for (const auto& name : cards) {
    SCOPED_TRACE(name);
    const QImage img = render(name, 2.0);
    const int w = img.width() - 1, h = img.height() - 1;
    for (const QPoint& corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
      EXPECT_LT(qAlpha(img.pixel(corner)), 80) << corner.x() << ',' << corner.y();
    }
    for (const QPoint& edge : {QPoint(w / 2, 1), QPoint(w / 2, h - 1), QPoint(1, h / 2),
                               QPoint(w - 1, h / 2)}) {
      EXPECT_GT(qAlpha(img.pixel(edge)), 200) << edge.x() << ',' << edge.y();
    }
  }
}

// The landscape face is the portrait face turned a quarter clockwise.
TEST(ArtRender, LandscapeFacesMatchTheTurnedPortraits) {
  for (int c = 1; c <= 40; ++c) {
    SCOPED_TRACE(c);
    const QImage turned = render(numbered("carta", c), 2.0).transformed(QTransform().rotate(90));
    const QImage landscape = render(numbered("cartao", c), 2.0);
    ASSERT_EQ(turned.size(), landscape.size());
    long differing = 0;
    for (int y = 0; y < landscape.height(); ++y) {
      for (int x = 0; x < landscape.width(); ++x) {
        const QRgb a = turned.pixel(x, y), b = landscape.pixel(x, y);
        differing += std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b)) > 60;
      }
    }
    // Antialiased edges may differ by a pixel; the drawing itself may not.
    EXPECT_LT(differing, landscape.width() * landscape.height() / 100);
  }
}

// The window maps clicks on the calling table to suit rows of 18 pixels
// and value columns 18.4 pixels wide from x = 15.8: each of the twelve cells
// must carry its label inside those bounds, and each row its suit emblem in
// the left column.
TEST(ArtRender, CallingTableCellsLineUpWithTheClickAreas) {
  const double scale = 4.0;
  const QImage img = render("tabella.svg", scale);
  // Dark pixels inside a rectangle given in picture units.
  auto inkIn = [&](double x0, double y0, double x1, double y1) {
    int ink = 0;
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y) {
      for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) {
        ink += qGray(img.pixel(x, y)) < 90;  // labels and emblems, not the brown rules
      }
    }
    return ink;
  };
  for (int r = 0; r < 4; ++r) {
    const double y0 = 18.0 * r, y1 = y0 + 18;
    EXPECT_GT(inkIn(1, y0 + 1, 14.8, y1 - 1), 20) << "suit row " << r;
    for (int k = 0; k < 3; ++k) {
      const double x0 = 15.8 + 18.4 * k, x1 = x0 + 18.4;
      EXPECT_GT(inkIn(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5), 60) << "cell " << r << ',' << k;
      // The label keeps to the middle of its cell, clear of the edges the
      // click areas share with their neighbours.
      EXPECT_EQ(inkIn(x0 + 0.3, y0 + 0.3, x0 + 3, y1 - 0.3), 0) << "left edge " << r << ',' << k;
      EXPECT_EQ(inkIn(x1 - 3, y0 + 0.3, x1 - 0.3, y1 - 0.3), 0) << "right edge " << r << ',' << k;
      EXPECT_EQ(inkIn(x0 + 0.3, y0 + 0.3, x1 - 0.3, y0 + 2), 0) << "top edge " << r << ',' << k;
      EXPECT_EQ(inkIn(x0 + 0.3, y1 - 2, x1 - 0.3, y1 - 0.3), 0) << "bottom edge " << r << ',' << k;
    }
  }
}

#endif

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef VELASTRO_ART_WITH_QTSVG
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
