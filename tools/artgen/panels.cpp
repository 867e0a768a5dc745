// Framed panels of the table (message box, pairings, date and time, score),
// the title plate, the calling table and the OK strip.
#include <cmath>
#include <string>

#include "art.h"

namespace velastro::art {
namespace {

// Colours for frame(). The three 238-wide panels differ only in this set, and the score panel
// reuses the message colours at width 316.
struct FrameTheme {
  const char* outer;  // the frame band
  const char* line;   // ornament and rule colour
  const char* inner;  // the light writing area
  const char* jewel;  // corner rosettes
};

// A rosette of petals centred at (x, y).
std::string rosette(double x, double y, double r, const char* petal, const char* heart) {
  std::string g = "<g transform=\"" + tf(x, y) + "\">";
  // Six petals every 60 degrees, each centred 0.55·r out so it spans from the centre to 1.1·r. The
  // heart of radius 0.32·r covers their inner ends.
  for (int i = 0; i < 6; ++i) {
    g += el("ellipse", {{"cy", -r * 0.55}, {"rx", r * 0.3}, {"ry", r * 0.55}, {"fill", petal},
                        {"stroke", "#5b3b00"}, {"stroke-width", 0.35},
                        {"transform", "rotate(" + num(60.0 * i) + ")"}});
  }
  g += el("circle", {{"r", r * 0.32}, {"fill", heart}, {"stroke", "#5b3b00"}, {"stroke-width", 0.35}});
  g += "</g>";
  return g;
}

// Small diamonds spaced along a straight run of the border band.
std::string diamondsAlong(double xa, double ya, double xb, double yb, double spacing,
                          const char* fill) {
  const double len = std::hypot(xb - xa, yb - ya);
  // n is the run length divided by spacing, rounded down, and n + 1 diamonds are placed at t =
  // i/n, so both endpoints get one. For the top run of a 238-wide frame, the length is 202 and n =
  // 22, giving 23 diamonds about 9.18 apart. Runs shorter than one spacing draw nothing.
  const int n = static_cast<int>(len / spacing);
  if (n < 1) return {};
  std::string d;
  for (int i = 0; i <= n; ++i) {
    double t = (n == 0) ? 0.5 : static_cast<double>(i) / n;
    double x = xa + (xb - xa) * t, y = ya + (yb - ya) * t;
    // Each diamond is 3 wide and 3 tall. All of them go into one path, so the whole run is a
    // single element.
    d += "M" + num(x) + ' ' + num(y - 1.5) + " L" + num(x + 1.5) + ' ' + num(y) + " L" + num(x) +
         ' ' + num(y + 1.5) + " L" + num(x - 1.5) + ' ' + num(y) + " Z";
  }
  return el("path", {{"d", d}, {"fill", fill}});
}

// The layers are the outer band, a rule 4 in, the diamond runs on the band's centre line at 7.5,
// the writing area 11 in, a faint rule 13 in, and finally the corner rosettes. The runs stop 18
// from each corner. A rosette at 7.5 with petal tips at 6.6 reaches 14.1, so it never overlaps a
// diamond.
std::string frame(double w, double h, const FrameTheme& t) {
  Document d(w, h);
  d.add(el("rect", {{"x", 0.75}, {"y", 0.75}, {"width", w - 1.5}, {"height", h - 1.5}, {"rx", 7},
                    {"ry", 7}, {"fill", t.outer}, {"stroke", t.line}, {"stroke-width", 1.5}}));
  d.add(el("rect", {{"x", 4}, {"y", 4}, {"width", w - 8}, {"height", h - 8}, {"rx", 5}, {"ry", 5},
                    {"fill", "none"}, {"stroke", t.line}, {"stroke-width", 0.7}}));
  // Ornament runs along the band, broken by the corner rosettes.
  const double m = 7.5;
  d.add(diamondsAlong(18, m, w - 18, m, 9, t.line));
  d.add(diamondsAlong(18, h - m, w - 18, h - m, 9, t.line));
  // The side runs have length 139 - 36 = 103 and n = 11, so each side carries 12 diamonds.
  d.add(diamondsAlong(m, 18, m, h - 18, 9, t.line));
  d.add(diamondsAlong(w - m, 18, w - m, h - 18, 9, t.line));
  d.add(el("rect", {{"x", 11}, {"y", 11}, {"width", w - 22}, {"height", h - 22}, {"rx", 3},
                    {"ry", 3}, {"fill", t.inner}, {"stroke", t.line}, {"stroke-width", 1}}));
  d.add(el("rect", {{"x", 13}, {"y", 13}, {"width", w - 26}, {"height", h - 26}, {"rx", 2},
                    {"ry", 2}, {"fill", "none"}, {"stroke", t.line}, {"stroke-width", 0.4},
                    {"stroke-opacity", 0.6}}));
  for (double x : {m, w - m}) {
    for (double y : {m, h - m}) d.add(rosette(x, y, 6, t.jewel, colour::red));
  }
  return d.str();
}

}  // namespace

std::string frameMessage() {
  return frame(238, 139, {"#e9d7a8", "#8a6424", "#fffaf0", "#f2c94c"});
}

std::string framePairings() {
  return frame(238, 139, {"#cfe2c6", "#3f6e35", "#f7fbf3", "#f2c94c"});
}

std::string frameDateTime() {
  return frame(238, 139, {"#cbdaf0", "#34558f", "#f6f9fe", "#f2c94c"});
}

std::string frameScore() {
  return frame(316, 139, {"#e9d7a8", "#8a6424", "#fffaf0", "#f2c94c"});
}

std::string titlePlate() {
  // Three nested rounded borders at insets 1, 6 and 9. The rosettes sit 15 in from each corner,
  // inside the innermost one.
  const double w = 238, h = 139;
  Document d(w, h);
  d.def(R"~(<linearGradient id="gPlate" x1="0" y1="0" x2="0" y2="1">)~"
        R"~(<stop offset="0" stop-color="#24613a"/><stop offset="1" stop-color="#0f3a22"/>)~"
        R"~(</linearGradient>)~");
  d.def(R"~(<linearGradient id="gLetter" x1="0" y1="0" x2="0" y2="1">)~"
        R"~(<stop offset="0" stop-color="#fff1b0"/><stop offset="0.5" stop-color="#f0c040"/>)~"
        R"~(<stop offset="1" stop-color="#b57d12"/></linearGradient>)~");
  d.add(el("rect", {{"x", 1}, {"y", 1}, {"width", w - 2}, {"height", h - 2}, {"rx", 9}, {"ry", 9},
                    {"fill", "url(#gPlate)"}, {"stroke", "#c99a2e"}, {"stroke-width", 2}}));
  d.add(el("rect", {{"x", 6}, {"y", 6}, {"width", w - 12}, {"height", h - 12}, {"rx", 6}, {"ry", 6},
                    {"fill", "none"}, {"stroke", "#e8c060"}, {"stroke-width", 0.8}}));
  d.add(el("rect", {{"x", 9}, {"y", 9}, {"width", w - 18}, {"height", h - 18}, {"rx", 4}, {"ry", 4},
                    {"fill", "none"}, {"stroke", "#e8c060"}, {"stroke-width", 0.4}}));
  for (double x : {15.0, w - 15}) {
    for (double y : {15.0, h - 15}) d.add(rosette(x, y, 6, "#f0c040", colour::red));
  }
  // The text is drawn twice: first a dark copy offset by (1.2, 1.4) as a shadow, then the gradient
  // copy over it. text-anchor middle centres both on w/2, and y is the baseline. The text passes
  // through escapeText before being placed in the markup.
  auto lettering = [&](double y, double size, std::string_view text, const char* style) {
    std::string g;
    std::string common = std::string(" text-anchor=\"middle\" font-family=\"serif\" "
                                     "font-weight=\"bold\" font-style=\"") +
                         style + "\" font-size=\"" + num(size) + "\"";
    g += "<text x=\"" + num(w / 2 + 1.2) + "\" y=\"" + num(y + 1.4) + "\"" + common +
         " fill=\"#06200f\" fill-opacity=\"0.8\">" + escapeText(text) + "</text>";
    g += "<text x=\"" + num(w / 2) + "\" y=\"" + num(y) + "\"" + common +
         " fill=\"url(#gLetter)\" stroke=\"#6b4a08\" stroke-width=\"0.6\">" + escapeText(text) +
         "</text>";
    return g;
  };
  d.add(lettering(66, 38, "Velastro", "normal"));
  // Rules with a diamond between the two lines of lettering.
  d.add(el("path", {{"d", "M52 80 L108 80 M130 80 L186 80"}, {"stroke", "#e8c060"},
                    {"stroke-width", 1}, {"fill", "none"}}));
  d.add(el("path", {{"d", "M119 75.5 L123.5 80 L119 84.5 L114.5 80 Z"}, {"fill", "#e8c060"},
                    {"stroke", "#6b4a08"}, {"stroke-width", 0.4}}));
  d.add(lettering(108, 22, "(Quintorva)", "italic"));
  return d.str();
}

std::string callingTable() {
  // The suit column is 15.8 wide and the three number columns 18.4 each, reaching 71 of the 75
  // width. Four 18-high rows reach 72 of 78. The background fill shows in the 4-unit right margin
  // and the 6-unit band below.
  const double w = 75, h = 78, cell = 18, col0 = 15.8, colW = 18.4;
  Document d(w, h);
  d.def(allEmblemDefs());
  d.add(el("rect", {{"x", 0}, {"y", 0}, {"width", w}, {"height", h}, {"fill", "#e9d7a8"}}));
  d.add(el("rect", {{"x", 0}, {"y", 0}, {"width", col0}, {"height", 4 * cell}, {"fill", "#fffaf0"}}));
  const char* labels[] = {"1", "2", "3"};
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 3; ++k) {
      const double x = col0 + colW * k, y = cell * r;
      // Each cell is inset by 0.6 on every side, so neighbours show a 1.2 strip of background
      // between them.
      d.add(el("rect", {{"x", x + 0.6}, {"y", y + 0.6}, {"width", colW - 1.2}, {"height", cell - 1.2},
                        {"rx", 1.5}, {"ry", 1.5}, {"fill", "#ffffff"}, {"stroke", "#b89a5a"},
                        {"stroke-width", 0.5}}));
      // The digit's baseline is at 13.2 within an 18-high cell. The first two rows are dark red
      // and the last two blue.
      d.add(el("text", {{"x", x + colW / 2}, {"y", y + 13.2}, {"text-anchor", "middle"},
                        {"font-family", "sans-serif"}, {"font-weight", "bold"}, {"font-size", 11.5},
                        {"fill", r < 2 ? colour::darkRed : "#14305f"}},
               labels[k]));
    }
  }
  // Suit emblems down the left column, one per row.
  d.add(use("den", col0 / 2, 9, 0, 0.68));
  d.add(use("cop", col0 / 2, 27, 0, 0.6));
  d.add(use("bas", col0 / 2, 45, 30, 0.55));
  d.add(use("spa", col0 / 2, 63, 30, 0.5));
  // Faint grid over the whole table and the bottom border band.
  std::string grid;
  // Horizontal lines only at the inner row boundaries 18, 36 and 54, across the full grid width of
  // 71.
  for (int r = 1; r < 4; ++r) grid += "M0 " + num(cell * r) + " L" + num(col0 + 3 * colW) + ' ' + num(cell * r);
  // Four vertical lines, at 15.8, 34.2, 52.6 and 71, the last being the grid's right edge.
  for (int k = 0; k <= 3; ++k) grid += "M" + num(col0 + colW * k) + " 0 L" + num(col0 + colW * k) + ' ' + num(4 * cell);
  d.add(el("path", {{"d", grid}, {"fill", "none"}, {"stroke", "#8a6424"}, {"stroke-width", 0.5},
                    {"stroke-opacity", 0.6}}));
  // Inset by 0.4, so the 0.8 stroke lies wholly inside the canvas.
  d.add(el("rect", {{"x", 0.4}, {"y", 0.4}, {"width", w - 0.8}, {"height", h - 0.8}, {"fill", "none"},
                    {"stroke", "#8a6424"}, {"stroke-width", 0.8}}));
  return d.str();
}

std::string okButton() {
  const double w = 95, h = 14;
  Document d(w, h);
  d.def(R"~(<linearGradient id="gOk" x1="0" y1="0" x2="0" y2="1">)~"
        R"~(<stop offset="0" stop-color="#e2463b"/><stop offset="1" stop-color="#9c1a13"/>)~"
        R"~(</linearGradient>)~");
  d.add(el("rect", {{"x", 0.5}, {"y", 0.5}, {"width", w - 1}, {"height", h - 1}, {"rx", 3}, {"ry", 3},
                    {"fill", "url(#gOk)"}, {"stroke", "#5e0d08"}, {"stroke-width", 1}}));
  // The baseline at 11 on a 14-high strip leaves the 11-pixel caps roughly centred.
  d.add(el("text", {{"x", w / 2}, {"y", 11}, {"text-anchor", "middle"}, {"font-family", "sans-serif"},
                    {"font-weight", "bold"}, {"font-size", 11}, {"fill", "#ffffff"}},
           "OK"));
  return d.str();
}

}  // namespace velastro::art
