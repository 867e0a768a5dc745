// The forty card faces and the card backs.
//
// A face is a white card with rounded corners and a thin border, the value
// and a small suit mark in two opposite corners, and in the middle either
// the suit emblems in the traditional arrangement (Asso to 7) or a figure
// holding the emblem (Fante, Cavallo, Re).
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"

namespace velastro::art {
namespace {

// Card size in drawing units, 68 x 123 as in art.h. The centre (34, 61.5) is the axis for
// symmetric pip columns and for the 180° turn of the corner index.
constexpr double kW = 68;
constexpr double kH = 123;
constexpr double kCx = kW / 2;
constexpr double kCy = kH / 2;

// Colours of a suit's figures.
struct Palette {
  const char* primary;    // tunic, robe
  const char* secondary;  // sleeves, cape
  const char* accent;     // hat, belt trim
  const char* hose;       // legs
  const char* horse;      // coat of the Cavallo's horse
  // Colour of the horse's mane and tail.
  const char* mane;
  // Hair of the Fante only; the Re's hair and beard use fixed colours.
  const char* hair;
};

// Returns one palette per suit. The trailing return is reached only for a Seme value outside the
// four enumerators, which then falls back to the Denari palette.
Palette paletteOf(Seme s) {
  switch (s) {
    case Seme::Denari:
      return {colour::red, colour::yellow, colour::blue, colour::blue, "#f3eee4", "#c9b89a",
              "#9a6a2c"};
    case Seme::Coppe:
      return {colour::blue, colour::red, colour::yellow, colour::red, "#9a5f2c", "#3d2412",
              "#4b2e17"};
    case Seme::Bastoni:
      return {colour::green, colour::yellow, colour::red, colour::red, "#c2bbb0", "#6d6459",
              "#d4a13a"};
    case Seme::Spade:
      return {colour::yellow, colour::blue, colour::green, colour::green, "#5b4535", "#231812",
              "#2b1d12"};
  }
  return paletteOf(Seme::Denari);
}

// The white card is inset half a unit with a size one unit smaller, so the 0.8 stroke (0.4 each
// side of the edge) stays inside 0..68 and 0..123.
void cardBase(Document& d) {
  d.add(el("rect", {{"x", 0.5}, {"y", 0.5}, {"width", kW - 1}, {"height", kH - 1}, {"rx", 4},
                    {"ry", 4}, {"fill", "#ffffff"}, {"stroke", "#4a4540"},
                    {"stroke-width", 0.8}}));
}

// Value in the top-left corner with a small suit mark below it, repeated
// upside down in the bottom-right corner.
void cornerIndex(Document& d, Seme s, int valore) {
  // The value is 1..10. Only 10, the Re, has two digits and takes the condensed branch.
  const std::string label = std::to_string(valore);
  std::string text;
  // Denari and Coppe take dark red; Bastoni and Spade take dark blue.
  const char* fill = (s == Seme::Denari || s == Seme::Coppe) ? colour::darkRed : "#14305f";
  // The position goes into translate ahead of scale(0.76 1). An x attribute under the scale would
  // itself be squeezed, which would pull the label off its 7.2 centre.
  if (label.size() > 1) {
    // Two digits are condensed so they keep clear of the border.
    text = el("text", {{"transform", "translate(7.2 12.2) scale(0.76 1)"}, {"text-anchor", "middle"},
                       {"font-family", "sans-serif"}, {"font-weight", "bold"},
                       {"font-size", 11}, {"fill", fill}},
              label);
  } else {
    text = el("text", {{"x", 7.2}, {"y", 12.2}, {"text-anchor", "middle"},
                       {"font-family", "sans-serif"}, {"font-weight", "bold"},
                       {"font-size", 11}, {"fill", fill}},
              label);
  }
  if (valore == 6 || valore == 9) {
    // Underlined, so the upside-down corner cannot pass a 6 for a 9.
    text += el("rect", {{"x", 4.4}, {"y", 13.3}, {"width", 5.6}, {"height", 0.9}, {"fill", fill}});
  }
  // Size of the small suit mark under the value: 0.36 for coins, 0.32 for cups, 0.3 for clubs and
  // swords.
  double scale = 0.3;
  if (s == Seme::Denari) scale = 0.36;
  if (s == Seme::Coppe) scale = 0.32;
  // The index is defined once as "idx" and used twice. One copy stays in place; the other is
  // turned 180° about the card centre, which lands it upside down in the bottom-right corner.
  d.def("<g id=\"idx\">" + text + use(emblemId(s), 7.2, 19.2, 0, scale) + "</g>");
  d.add(use("idx", 0, 0));
  d.add("<use xlink:href=\"#idx\" transform=\"rotate(180 " + num(kCx) + ' ' + num(kCy) +
        ")\"/>");
}

struct Spot {
  double x, y;
};

// Coins and cups: a grid in the classic arrangements.
void gridPips(Document& d, Seme s, int n) {
  // The columns sit 12.5 units either side of the centre line (34 - 12.5 = 21.5 and 34 + 12.5 =
  // 46.5), so every layout is left-right symmetric.
  const double l = 21.5, r = 46.5, c = kCx;
  std::vector<Spot> spots;
  switch (n) {
    case 2: spots = {{c, 33}, {c, 90}}; break;
    case 3: spots = {{c, 26}, {c, kCy}, {c, 97}}; break;
    case 4: spots = {{l, 35}, {r, 35}, {l, 88}, {r, 88}}; break;
    case 5: spots = {{l, 30}, {r, 30}, {c, kCy}, {l, 93}, {r, 93}}; break;
    case 6: spots = {{l, 28}, {r, 28}, {l, kCy}, {r, kCy}, {l, 95}, {r, 95}}; break;
    case 7:  // two, one, two, two, evenly down the card
      spots = {{l, 24}, {r, 24}, {c, 48.5}, {l, 73}, {r, 73}, {l, 97.5}, {r, 97.5}};
      break;
    // Any count outside 2..7 leaves spots empty and draws nothing; faceDocument only calls with
    // 2..7.
    default: break;
  }
  double scale = 1.0;
  // Emblems shrink as the count grows. Coins: 1.05 for two or three, 0.86 for seven, 0.95
  // otherwise. Cups: 1.0, 0.82 and 0.95.
  if (s == Seme::Denari) scale = n <= 3 ? 1.05 : n == 7 ? 0.86 : 0.95;
  if (s == Seme::Coppe) scale = n <= 3 ? 1.0 : n == 7 ? 0.82 : 0.95;
  for (const Spot& p : spots) d.add(use(emblemId(s), p.x, p.y, 0, scale));
}

// Clubs and swords: crossed pairs stacked down the card, with one more laid
// straight down the middle when the count is odd.
void crossedPips(Document& d, Seme s, int n) {
  // Integer division gives the crossed pairs. For example, 7 gives 3 pairs plus the odd one, and 2
  // gives a single pair.
  const int pairs = n / 2;
  double length = 0, angle = 0, spacing = 0;
  // Fewer pairs get longer emblems at a flatter cross: 86 long at 20° for one pair, 50 at 27° for
  // two, 35 at 33° for three.
  switch (pairs) {
    case 1: length = 86; angle = 20; spacing = 0; break;
    case 2: length = 50; angle = 27; spacing = 47; break;
    default: length = 35; angle = 33; spacing = 32; break;
  }
  const bool clubs = s == Seme::Bastoni;
  if (clubs) {
    d.def(batonShape(length, "px"));
    // The odd club is 98 long, as tall as the odd sword, but drawn at three quarters of the usual
    // girth.
    if (n % 2) d.def(batonShape(98, "pv", 0.75));
  } else {
    // The blade's bend is 5% of its length, for example 1.75 for a 35-long sword. The upright odd
    // sword at 779 is straight.
    d.def(swordShape(length, length * 0.05, "px"));
    if (n % 2) d.def(swordShape(98, 0, "pv"));
  }
  for (int i = 0; i < pairs; ++i) {
    // The pairs are centred on the card's middle. Three pairs use offsets -1, 0 and 1 times 32,
    // giving y 29.5, 61.5 and 93.5. Two pairs sit 23.5 either side, at y 38 and 85.
    double y = kCy + (i - (pairs - 1) / 2.0) * spacing;
    // Crossed, both heads (or points) up; the second is mirrored so that
    // curved blades bow apart.
    d.add(use("px", kCx, y, angle));
    // scale(-1 1) comes after tf in the attribute, so it mirrors the shape in its own frame before
    // the shape is moved and turned by -angle.
    d.add("<use xlink:href=\"#px\" transform=\"" + tf(kCx, y, -angle) + " scale(-1 1)\"/>");
  }
  // The odd club stands upright; the odd sword hangs point down so its hilt
  // keeps clear of the hilts of the crossed pairs below.
  if (n % 2) d.add(use("pv", kCx, kCy, clubs ? 0 : 180));
}

// ---- Asso: one large ornate emblem -------------------------------------

std::string sprig(double x, double y, double angleDeg, double length, int leaves, bool flip) {
  // A curved stem with leaves on alternate sides.
  std::string g = "<g transform=\"" + tf(x, y, angleDeg) + (flip ? " scale(-1 1)" : "") + "\">";
  // A quadratic curve from the origin to (0, -length), with its control point at (length/4,
  // -length/2), so the stem bows to the right.
  g += el("path", {{"d", "M0 0 Q" + num(length * 0.25) + ' ' + num(-length * 0.5) + " 0 " +
                             num(-length)},
                   {"fill", "none"}, {"stroke", "#2a5a22"}, {"stroke-width", 0.8}});
  for (int i = 0; i < leaves; ++i) {
    // Spreads the leaves along the stem while keeping them off both ends. With 5 leaves, t runs
    // from 0.7/5.4 ≈ 0.13 to 4.7/5.4 ≈ 0.87.
    double t = (i + 0.7) / (leaves + 0.4);
    double py = -length * t;
    // This is the curve's own x at parameter t, 2t(1-t) times the control x. Because the control y
    // lies midway, the curve's y is exactly -length·t, so each leaf sits on the stem.
    double px = length * 0.25 * 2 * t * (1 - t) * 1.0;
    // Leaves alternate sides at ±50°; flip mirrors the whole sprig, leaves included.
    double side = (i % 2) ? 1 : -1;
    g += leaf(px, py, side * 50, 4.6, 1.6, "#3f9a3a");
  }
  g += "</g>";
  return g;
}

void asso(Document& d, Seme s) {
  switch (s) {
    case Seme::Denari: {
      // Great coin in a wreath of leaves, with red berries at the quarters.
      std::string wreath;
      // 24 leaves, one every 15°, on a ring of radius 25.5 around the centre. Adding 100° turns
      // each leaf to lie roughly along the ring.
      for (int i = 0; i < 24; ++i) {
        double a = 360.0 * i / 24;
        // x uses sin and y uses minus cos, so a = 0 is straight up and angles run clockwise, the
        // same convention as leaf's angle.
        double rad = a * 3.14159265358979 / 180;
        wreath += leaf(kCx + 25.5 * std::sin(rad), kCy - 25.5 * std::cos(rad), a + 100, 6, 1.8,
                       i % 2 ? "#3f9a3a" : "#2d7a34");
      }
      d.add(wreath);
      for (int i = 0; i < 4; ++i) {
        // Four berries on the diagonals (45°, 135°, 225°, 315°), just outside the leaf ring at
        // radius 26.
        double rad = (45 + 90 * i) * 3.14159265358979 / 180;
        d.add(el("circle", {{"cx", kCx + 26 * std::sin(rad)}, {"cy", kCy - 26 * std::cos(rad)},
                            {"r", 1.6}, {"fill", colour::red}, {"stroke", "#5a0c08"},
                            {"stroke-width", 0.4}}));
      }
      // The big coin is added last, so it paints over the inner ends of the wreath.
      d.add(use("den", kCx, kCy, 0, 2.25));
      break;
    }
    case Seme::Coppe: {
      d.add(sprig(kCx - 6, 42, -35, 22, 5, false));
      d.add(sprig(kCx + 6, 42, 35, 22, 5, true));
      // Flowers rising from the cup.
      d.add(el("path", {{"d", "M34 40 C33 34 35 30 34 24"}, {"fill", "none"}, {"stroke", "#2a5a22"},
                        {"stroke-width", 0.9}}));
      // Five petals 72° apart. Each is an ellipse 2.2 above its own origin, turned about the
      // flower's centre at (34, 22.5). The yellow heart at 845 is drawn on top.
      for (int i = 0; i < 5; ++i) {
        double a = 72.0 * i;
        d.add(el("ellipse", {{"cx", 0}, {"cy", -2.2}, {"rx", 1.5}, {"ry", 2.4},
                             {"fill", colour::red}, {"stroke", "#5a0c08"}, {"stroke-width", 0.3},
                             {"transform", tf(kCx, 22.5, a)}}));
      }
      d.add(el("circle", {{"cx", kCx}, {"cy", 22.5}, {"r", 1.3}, {"fill", colour::yellow},
                          {"stroke", "#5a3a00"}, {"stroke-width", 0.3}}));
      // The cup is placed below the middle, at y 70, leaving room for the flowers above it.
      d.add(use("cop", kCx, 70, 0, 2.35));
      break;
    }
    case Seme::Bastoni: {
      // The big club is defined first and used at 855, after the sprigs, so they paint behind it;
      // the ribbons are added later and lie over it.
      d.def(batonShape(92, "big"));
      d.add(sprig(kCx - 3, 40, -40, 18, 4, false));
      d.add(sprig(kCx + 3, 62, 40, 18, 4, true));
      d.add(sprig(kCx - 2, 82, -45, 14, 3, false));
      d.add(use("big", kCx, kCy + 2));
      // A ribbon wound round the club.
      d.add(el("path", {{"d", "M26 52 C30 48 40 50 43 46 L44 49 C40 53 31 51 27 55 Z"},
                        {"fill", colour::blue}, {"stroke", "#0e2550"}, {"stroke-width", 0.4}}));
      d.add(el("path", {{"d", "M25 74 C30 70 39 72 42 68 L43 71 C39 75 30 73 26 77 Z"},
                        {"fill", colour::blue}, {"stroke", "#0e2550"}, {"stroke-width", 0.4}}));
      break;
    }
    case Seme::Spade: {
      // The sword is defined before use, and the laurel goes in first so it paints behind the
      // blade.
      d.def(swordShape(96, 3.5, "big"));
      // Laurel branches crossed behind the hilt.
      d.add(sprig(kCx - 4, 100, -30, 40, 8, false));
      d.add(sprig(kCx + 4, 100, 30, 40, 8, true));
      d.add(use("big", kCx, kCy + 1));
      // A small crown over the point.
      d.add(el("path", {{"d", "M27.5 18 L27 11 L30.3 14.2 L32 9.5 L34 13.6 L36 9.5 L37.7 14.2 "
                              "L41 11 L40.5 18 Z"},
                        {"fill", "url(#gGold)"}, {"stroke", "#5b3b00"}, {"stroke-width", 0.5}}));
      // A red jewel on the crown's centre line.
      d.add(el("circle", {{"cx", kCx}, {"cy", 16}, {"r", 0.9}, {"fill", colour::red}}));
      break;
    }
  }
}

// ---- Figures ------------------------------------------------------------

std::string face(double cx, double cy, double r) {
  // The face is built on radius r: eyes at ±0.36r, rosy cheeks at ±0.55r and 0.35r below centre,
  // and the mouth at 0.5r below.
  std::string g;
  g += el("circle", {{"cx", cx}, {"cy", cy}, {"r", r}, {"fill", colour::skin}, {"stroke", colour::ink},
                     {"stroke-width", 0.55}});
  g += el("circle", {{"cx", cx - r * 0.36}, {"cy", cy - r * 0.05}, {"r", 0.6}, {"fill", colour::ink}});
  g += el("circle", {{"cx", cx + r * 0.36}, {"cy", cy - r * 0.05}, {"r", 0.6}, {"fill", colour::ink}});
  g += el("circle", {{"cx", cx - r * 0.55}, {"cy", cy + r * 0.35}, {"r", 1.0}, {"fill", "#ef8e80"},
                     {"fill-opacity", 0.55}});
  g += el("circle", {{"cx", cx + r * 0.55}, {"cy", cy + r * 0.35}, {"r", 1.0}, {"fill", "#ef8e80"},
                     {"fill-opacity", 0.55}});
  // The mouth runs from cx-1.3 to cx+1.3, with its control point 0.9 lower, so it curves downward
  // in the middle like a smile.
  g += el("path", {{"d", "M" + num(cx - 1.3) + ' ' + num(cy + r * 0.5) + " Q" + num(cx) + ' ' +
                             num(cy + r * 0.5 + 0.9) + ' ' + num(cx + 1.3) + ' ' +
                             num(cy + r * 0.5)},
                   {"fill", "none"}, {"stroke", "#8a2e22"}, {"stroke-width", 0.5}});
  return g;
}

// An arm as a thick sleeve from shoulder through elbow to a hand.
std::string arm(double sx, double sy, double ex, double ey, double hx, double hy,
                const char* sleeve) {
  // A two-segment polyline: shoulder to elbow, then elbow to hand.
  std::string d = "M" + num(sx) + ' ' + num(sy) + " L" + num(ex) + ' ' + num(ey) + " L" +
                  num(hx) + ' ' + num(hy);
  std::string g;
  // The arm is drawn twice along the same path. A 5.4-wide ink stroke under a 4.3-wide sleeve
  // stroke leaves a 0.55 outline on each side.
  g += el("path", {{"d", d}, {"fill", "none"}, {"stroke", colour::ink}, {"stroke-width", 5.4},
                   {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
  g += el("path", {{"d", d}, {"fill", "none"}, {"stroke", sleeve}, {"stroke-width", 4.3},
                   {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
  return g;
}

std::string hand(double x, double y) {
  return el("circle", {{"cx", x}, {"cy", y}, {"r", 2.1}, {"fill", colour::skin},
                       {"stroke", colour::ink}, {"stroke-width", 0.5}});
}

// The suit emblem held in a hand at (hx, hy): coins and cups are shown
// held up, clubs and swords gripped upright.
std::string heldEmblem(Document& d, Seme s, double hx, double hy, double size) {
  // Coins and cups are placed above the hand using the emblem defs the card already has. Clubs and
  // swords first add a fresh "held" shape, scaled by size, to the document's defs, which is why
  // the document is passed in.
  switch (s) {
    case Seme::Denari: return use("den", hx + 0.5, hy - 8.5 * size, 0, 0.85 * size);
    case Seme::Coppe: return use("cop", hx, hy - 7 * size, 0, 0.85 * size);
    case Seme::Bastoni:
      d.def(batonShape(40 * size, "held"));
      // The club stands slightly tilted, 8°; the sword at 927 is tilted 6° and set higher so the
      // hand meets its grip.
      return use("held", hx, hy - 4 * size, 8);
    case Seme::Spade:
      d.def(swordShape(40 * size, 1.5, "held"));
      return use("held", hx, hy - 13.5 * size, 6);
  }
  // Reached only for a Seme outside the four enumerators; nothing is drawn.
  return {};
}

// Shapes are added back to front: shadow, legs and shoes, tunic, head, then arms. Each later shape
// covers the earlier ones.
void fante(Document& d, Seme s) {
  const Palette p = paletteOf(s);
  d.add(el("ellipse", {{"cx", kCx}, {"cy", 106}, {"rx", 16}, {"ry", 2.4}, {"fill", "#000"},
                       {"fill-opacity", 0.14}}));
  // Legs in coloured hose, shoes.
  d.add(el("path", {{"d", "M28 78 L32.6 78 L32.4 104 L28.4 104 Z M35.4 78 L40 78 L39.6 104 L35.6 104 Z"},
                    {"fill", p.hose}, {"stroke", colour::ink}, {"stroke-width", 0.55}}));
  d.add(el("ellipse", {{"cx", 29.4}, {"cy", 104.6}, {"rx", 3.8}, {"ry", 1.9}, {"fill", "#3b2314"}}));
  d.add(el("ellipse", {{"cx", 38.6}, {"cy", 104.6}, {"rx", 3.8}, {"ry", 1.9}, {"fill", "#3b2314"}}));
  // Tunic with a trimmed hem and a belt.
  d.add(el("path", {{"d", "M25 45 Q34 42 43 45 L47 80 Q34 84.5 21 80 Z"}, {"fill", p.primary},
                    {"stroke", colour::ink}, {"stroke-width", 0.6}}));
  // The hem band repeats the tunic's bottom curve (L47 80 Q34 84.5 21 80), so it follows the edge
  // exactly.
  d.add(el("path", {{"d", "M21.3 77.2 Q34 81.7 46.7 77.2 L47 80 Q34 84.5 21 80 Z"},
                    {"fill", p.accent}, {"stroke", colour::ink}, {"stroke-width", 0.4}}));
  d.add(el("rect", {{"x", 32.2}, {"y", 44}, {"width", 3.6}, {"height", 35},
                    {"fill", p.secondary}, {"stroke", colour::ink}, {"stroke-width", 0.35}}));
  d.add(el("path", {{"d", "M23.3 61 Q34 63.5 44.7 61 L45 64.2 Q34 66.7 23 64.2 Z"},
                    {"fill", "#5a3415"}, {"stroke", colour::ink}, {"stroke-width", 0.4}}));
  d.add(el("rect", {{"x", 32.3}, {"y", 62}, {"width", 3.4}, {"height", 3.6}, {"fill", colour::gold},
                    {"stroke", colour::ink}, {"stroke-width", 0.35}}));
  // Neck, collar, head and page-boy hair under a feathered beret.
  d.add(el("rect", {{"x", 32}, {"y", 37}, {"width", 4}, {"height", 7}, {"fill", colour::skin},
                    {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  d.add(el("ellipse", {{"cx", kCx}, {"cy", 44.6}, {"rx", 5.4}, {"ry", 1.8}, {"fill", "#ffffff"},
                       {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  // Hair goes behind the face. The fringe at 961, the feather and the beret, turned -8° about its
  // own centre, are drawn over the head.
  d.add(el("path", {{"d", "M27.2 34 C26.4 24.5 41.6 24.5 40.8 34 L41 38.5 C39.4 37 39.4 31.5 34 "
                          "30.6 C28.6 31.5 28.6 37 27 38.5 Z"},
                    {"fill", p.hair}, {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  d.add(face(kCx, 33.5, 6));
  d.add(el("path", {{"d", "M28.4 31 C28 26 40 25.5 40.2 30 C38 29 31 29 28.4 31 Z"},
                    {"fill", p.hair}}));
  d.add(el("path", {{"d", "M40.5 26.5 C44 22 47 20 50 18.5 C47.5 22 45 25 41.5 28 Z"},
                    {"fill", "#ffffff"}, {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  d.add(el("ellipse", {{"cx", 34.6}, {"cy", 27.2}, {"rx", 8.6}, {"ry", 2.9}, {"fill", p.accent},
                       {"stroke", colour::ink}, {"stroke-width", 0.55},
                       {"transform", "rotate(-8 34.6 27.2)"}}));
  // One hand on the hip, the other holding up the emblem.
  d.add(arm(25.6, 47.5, 22.5, 56, 24.5, 62.5, p.secondary));
  d.add(hand(24.6, 63));
  d.add(arm(42.4, 47.5, 47, 53, 49.5, 58, p.secondary));
  // The emblem is added before the hand, so the hand covers the grip.
  d.add(heldEmblem(d, s, 49.8, 58.5, 1.0));
  d.add(hand(49.8, 58.5));
}

void re(Document& d, Seme s) {
  const Palette p = paletteOf(s);
  d.add(el("ellipse", {{"cx", kCx}, {"cy", 106}, {"rx", 20}, {"ry", 2.4}, {"fill", "#000"},
                       {"fill-opacity", 0.14}}));
  // Cape behind, long robe, ermine down the front.
  d.add(el("path", {{"d", "M24.5 45 L13.5 103 Q34 108 54.5 103 L43.5 45 Z"}, {"fill", p.secondary},
                    {"stroke", colour::ink}, {"stroke-width", 0.6}}));
  d.add(el("ellipse", {{"cx", 29.5}, {"cy", 104.5}, {"rx", 3.4}, {"ry", 1.7}, {"fill", "#3b2314"}}));
  d.add(el("ellipse", {{"cx", 38.5}, {"cy", 104.5}, {"rx", 3.4}, {"ry", 1.7}, {"fill", "#3b2314"}}));
  d.add(el("path", {{"d", "M26 46 L42 46 L47.5 103 Q34 106 20.5 103 Z"}, {"fill", p.primary},
                    {"stroke", colour::ink}, {"stroke-width", 0.6}}));
  d.add(el("path", {{"d", "M31 47 L37 47 L39.5 104.4 Q34 105.2 28.5 104.4 Z"}, {"fill", "#ffffff"},
                    {"stroke", colour::ink}, {"stroke-width", 0.4}}));
  std::string spots;
  // Seven small ermine tails every 7.5 units from y 52 to 97, alternating 1.2 left and right of
  // the centre line.
  for (int i = 0; i < 7; ++i) {
    double y = 52 + i * 7.5;
    double x = kCx + ((i % 2) ? 1.2 : -1.2);
    spots += el("path", {{"d", "M" + num(x) + ' ' + num(y) + " l0.7 1.8 l-0.7 -0.4 l-0.7 0.4 Z"},
                         {"fill", colour::ink}});
  }
  d.add(spots);
  d.add(el("rect", {{"x", 24.4}, {"y", 66}, {"width", 19.2}, {"height", 3}, {"fill", colour::gold},
                    {"stroke", colour::ink}, {"stroke-width", 0.4}}));
  // Ermine collar over the shoulders.
  d.add(el("path", {{"d", "M23.5 46.5 Q34 53 44.5 46.5 L43 42.6 Q34 47.5 25 42.6 Z"},
                    {"fill", "#ffffff"}, {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  d.add(el("path", {{"d", "M28 45.6 l0.6 1.6 l-0.6 -0.35 l-0.6 0.35 Z M34 47.4 l0.6 1.6 l-0.6 -0.35 "
                          "l-0.6 0.35 Z M40 45.6 l0.6 1.6 l-0.6 -0.35 l-0.6 0.35 Z"},
                    {"fill", colour::ink}}));
  // Head with a full white beard under a golden crown.
  d.add(el("path", {{"d", "M27 36 C26.4 28 41.6 28 41 36 L41.2 39 L26.8 39 Z"}, {"fill", "#d9d2c5"},
                    {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  // The face is drawn over the fixed hair colour; the beard at 1009 then covers its lower half.
  d.add(face(kCx, 34, 6));
  d.add(el("path", {{"d", "M28.3 35.8 Q28 44.5 34 46 Q40 44.5 39.7 35.8 Q37.5 39.2 34 38.9 Q30.5 "
                          "39.2 28.3 35.8 Z"},
                    {"fill", "#efebe3"}, {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  d.add(el("path", {{"d", "M31 37.9 Q34 36.2 37 37.9 Q34 37.3 31 37.9 Z"}, {"fill", "#cfc8bb"},
                    {"stroke", colour::ink}, {"stroke-width", 0.35}}));
  // The crown fills with url(#gGold), so the document's defs must hold that id; faceDocument adds
  // emblemDefs before any figure is drawn.
  d.add(el("path", {{"d", "M27.6 30.5 L27 21.5 L30.4 25.2 L32 19.8 L34 24.6 L36 19.8 L37.6 25.2 "
                          "L41 21.5 L40.4 30.5 Z"},
                    {"fill", "url(#gGold)"}, {"stroke", "#5b3b00"}, {"stroke-width", 0.5}}));
  d.add(el("rect", {{"x", 27.4}, {"y", 28.3}, {"width", 13.2}, {"height", 2.3}, {"fill", colour::gold},
                    {"stroke", "#5b3b00"}, {"stroke-width", 0.4}}));
  d.add(el("circle", {{"cx", kCx}, {"cy", 26.6}, {"r", 1}, {"fill", colour::red}}));
  d.add(el("circle", {{"cx", 30.6}, {"cy", 27.2}, {"r", 0.75}, {"fill", colour::blue}}));
  d.add(el("circle", {{"cx", 37.4}, {"cy", 27.2}, {"r", 0.75}, {"fill", colour::green}}));
  // One hand on the belt, the other raising the emblem.
  d.add(arm(26, 49, 25.5, 59, 31, 63, p.secondary));
  d.add(hand(31.2, 63.2));
  d.add(arm(42, 49, 47, 55, 49.5, 60, p.secondary));
  d.add(heldEmblem(d, s, 49.8, 60.5, 1.0));
  d.add(hand(49.8, 60.5));
}

void cavallo(Document& d, Seme s) {
  const Palette p = paletteOf(s);
  const char* out = colour::ink;
  d.add(el("ellipse", {{"cx", 35}, {"cy", 106}, {"rx", 22}, {"ry", 2.4}, {"fill", "#000"},
                       {"fill-opacity", 0.14}}));
  // Tail, then the far legs in a darker shade.
  d.add(el("path", {{"d", "M50.5 73 C57.5 76 58.5 90 55.5 99 C54 91 52.5 84 48.5 78 Z"},
                    {"fill", p.mane}, {"stroke", out}, {"stroke-width", 0.5}}));
  // Each leg is a 4.2 ink stroke under a 3.1 coat stroke, leaving a 0.55 outline. Far legs also
  // get a 22% black overlay to sit back in shade.
  auto leg = [&](const std::string& path, bool far) {
    std::string g;
    g += el("path", {{"d", path}, {"fill", "none"}, {"stroke", out}, {"stroke-width", 4.2},
                     {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
    g += el("path", {{"d", path}, {"fill", "none"}, {"stroke", p.horse}, {"stroke-width", 3.1},
                     {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
    if (far) {
      g += el("path", {{"d", path}, {"fill", "none"}, {"stroke", "#000"}, {"stroke-opacity", 0.22},
                       {"stroke-width", 3.1}, {"stroke-linecap", "round"},
                       {"stroke-linejoin", "round"}});
    }
    return g;
  };
  // The far legs are added first, so the near legs and the body cover their tops.
  d.add(leg("M44 80 L42.5 93 L44 103", true));
  d.add(leg("M27 80 L22 87 L24.5 93", true));
  d.add(leg("M48 80 L50 92 L49 103", false));
  d.add(leg("M29 81 L28.5 93 L29.5 103", false));
  // Flat hooves for the three straight legs. The bent far leg ends at (24.5, 93) and gets its own
  // hoof, turned -30°, at 1060.
  const double hooves[][2] = {{44, 103.5}, {49, 103.5}, {29.5, 103.5}};
  for (const auto& h : hooves) {
    d.add(el("rect", {{"x", h[0] - 2}, {"y", h[1] - 1}, {"width", 4}, {"height", 2.2},
                      {"fill", "#2a1d14"}}));
  }
  d.add(el("rect", {{"x", 23}, {"y", 92.3}, {"width", 3.6}, {"height", 2}, {"fill", "#2a1d14"},
                    {"transform", "rotate(-30 24.8 93.3)"}}));
  // Body, neck and head facing left.
  d.add(el("path", {{"d", "M22.5 79 C20.5 72 18 66 15.5 60 L21.5 54.5 C25.5 61 29 67 31 72 Z"},
                    {"fill", p.horse}, {"stroke", out}, {"stroke-width", 0.6}}));
  d.add(el("ellipse", {{"cx", 37}, {"cy", 77}, {"rx", 15.5}, {"ry", 8.6}, {"fill", p.horse},
                       {"stroke", out}, {"stroke-width", 0.6}}));
  d.add(el("path", {{"d", "M22 54 C18 54 13 58.5 9.2 64.5 C8.2 66.5 9.4 69 12 68.4 C14.5 67.8 17.5 "
                          "64.5 21.5 62.5 Z"},
                    {"fill", p.horse}, {"stroke", out}, {"stroke-width", 0.6}}));
  d.add(el("path", {{"d", "M19.6 55 L19.8 50.6 L22 54.3 Z"}, {"fill", p.horse}, {"stroke", out},
                    {"stroke-width", 0.5}}));
  d.add(el("path", {{"d", "M21.5 54 C26 60 29 66 32 71.5 L29 72 C26.5 66 23.5 61 19.5 56.5 Z"},
                    {"fill", p.mane}, {"stroke", out}, {"stroke-width", 0.45}}));
  d.add(el("circle", {{"cx", 16.3}, {"cy", 58.8}, {"r", 0.7}, {"fill", out}}));
  d.add(el("circle", {{"cx", 10.6}, {"cy", 66.3}, {"r", 0.45}, {"fill", out}}));
  // Bridle and a scalloped saddle cloth in the suit's colours.
  d.add(el("path", {{"d", "M12.5 67.8 L18 57.5 M14 62 L20.5 61"}, {"fill", "none"},
                    {"stroke", "#4a2c12"}, {"stroke-width", 0.9}}));
  d.add(el("circle", {{"cx", 14}, {"cy", 62}, {"r", 0.9}, {"fill", colour::gold}}));
  // The saddle cloth's lower edge zigzags between y 81.5 and 84.5 to make the scallops.
  d.add(el("path", {{"d", "M28.5 69.5 L46.5 69.5 L48.5 83.5 L45 81.5 L41.5 84.5 L38 81.5 L34.5 "
                          "84.5 L31 81.5 L27.5 83.5 Z"},
                    {"fill", p.primary}, {"stroke", out}, {"stroke-width", 0.55}}));
  d.add(el("path", {{"d", "M28.3 72.5 L46.9 72.5"}, {"stroke", p.accent}, {"stroke-width", 1.4},
                    {"fill", "none"}}));
  // The rider: leg down the horse's side, tunic, head with a plumed helmet.
  d.add(el("path", {{"d", "M37 68 L34 76 L35.5 84"}, {"fill", "none"}, {"stroke", out},
                    {"stroke-width", 4.8}, {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}}));
  // The same path as the outline just above, narrower and in the hose colour, leaving a 0.5
  // outline.
  d.add(el("path", {{"d", "M37 68 L34 76 L35.5 84"}, {"fill", "none"}, {"stroke", p.hose},
                    {"stroke-width", 3.8}, {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}}));
  d.add(el("path", {{"d", "M33.5 83 L38.2 83 L38.5 86.5 L33 86.5 Z"}, {"fill", "#3b2314"}}));
  d.add(el("path", {{"d", "M31.5 49.5 L41 49.5 L42.5 69.5 L30 69.5 Z"}, {"fill", p.secondary},
                    {"stroke", out}, {"stroke-width", 0.6}}));
  d.add(el("rect", {{"x", 30.4}, {"y", 63}, {"width", 11.8}, {"height", 2.4}, {"fill", "#5a3415"},
                    {"stroke", out}, {"stroke-width", 0.35}}));
  d.add(el("rect", {{"x", 34.5}, {"y", 46}, {"width", 3.4}, {"height", 4}, {"fill", colour::skin},
                    {"stroke", out}, {"stroke-width", 0.4}}));
  d.add(face(36.2, 42, 5.2));
  d.add(el("path", {{"d", "M30.6 41 C30.4 33.6 42 33.6 41.8 41 C39.5 39 33 39 30.6 41 Z"},
                    {"fill", p.accent}, {"stroke", out}, {"stroke-width", 0.5}}));
  d.add(el("path", {{"d", "M36.2 35.2 C35 30 38 27 41.5 26.5 C39.5 29 39 32 37.8 35.6 Z"},
                    {"fill", "#ffffff"}, {"stroke", out}, {"stroke-width", 0.45}}));
  // Reins in one hand, the emblem raised in the other.
  d.add(arm(32.5, 52.5, 29, 59, 24.5, 61.5, p.primary));
  // The rein runs from the left hand toward the horse's head.
  d.add(el("path", {{"d", "M24 61.8 L14.5 62.8"}, {"stroke", "#3b2314"}, {"stroke-width", 0.6},
                    {"fill", "none"}}));
  d.add(hand(24.2, 61.8));
  d.add(arm(40, 52, 44.5, 48.5, 48.5, 45.5, p.primary));
  // The emblem is held at 0.85 of the size the Fante and Re use.
  d.add(heldEmblem(d, s, 48.6, 45.2, 0.85));
  d.add(hand(48.6, 45.2));
}

// Splits the code into suit and value. For example, 27 gives suit (26 / 10) + 1 = 3, Bastoni, and
// value 26 % 10 + 1 = 7, so crossedPips draws seven clubs. Code 10 gives the Denari Re. Any code
// outside 1..40 throws out_of_range.
Document faceDocument(int code) {
  if (code < 1 || code > 40) throw std::out_of_range("card code must be 1..40");
  const Seme s = static_cast<Seme>((code - 1) / 10 + 1);
  const int valore = (code - 1) % 10 + 1;
  Document d(kW, kH);
  // The suit's emblem and gradients go into defs before anything that refers to them by id.
  d.def(emblemDefs(s));
  cardBase(d);
  if (valore == 1) {
    asso(d, s);
  } else if (valore <= 7) {
    if (s == Seme::Denari || s == Seme::Coppe) {
      gridPips(d, s, valore);
    } else {
      crossedPips(d, s, valore);
    }
  } else if (valore == 8) {
    fante(d, s);
  } else if (valore == 9) {
    cavallo(d, s);
  } else {
    re(d, s);
  }
  // The corner index is drawn last, so it paints over the centre drawing where they meet.
  cornerIndex(d, s, valore);
  return d;
}

// A back: white border, dark red field with a diamond lattice and a gold
// medallion in the middle.
Document backDocument() {
  Document d(kW, kH);
  d.add(el("rect", {{"x", 0.5}, {"y", 0.5}, {"width", kW - 1}, {"height", kH - 1}, {"rx", 4},
                    {"ry", 4}, {"fill", "#ffffff"}, {"stroke", "#4a4540"}, {"stroke-width", 0.8}}));
  // The red field is inset 4 units from each edge, spanning x 4..64 and y 4..119.
  const double x0 = 4, y0 = 4, x1 = kW - 4, y1 = kH - 4;
  d.add(el("rect", {{"x", x0}, {"y", y0}, {"width", x1 - x0}, {"height", y1 - y0}, {"rx", 2},
                    {"ry", 2}, {"fill", "#8c1c1c"}}));
  // Lattice of diagonals clipped to the field by hand.
  const double step = 7.0;
  std::string lines;
  for (int dir = -1; dir <= 1; dir += 2) {
    // c runs from -(width + height) to 2·height + width in steps of 7. That range is wide enough
    // that every diagonal crossing the field, in both directions, is produced.
    for (double c = -(x1 - x0) - (y1 - y0); c <= 2 * (y1 - y0) + (x1 - x0); c += step) {
      // Points on y = y0 + c + dir * (x - x0), clipped to the rectangle.
      double xa = x0, xb = x1;
      // The line through the field is y = y0 + c + dir·(x - x0). Since dir is ±1, dividing by it
      // in xAt is the same as multiplying.
      auto yAt = [&](double x) { return y0 + c + dir * (x - x0); };
      auto xAt = [&](double y) { return x0 + (y - y0 - c) / dir; };
      double ya = yAt(xa), yb = yAt(xb);
      // An end that falls above or below the field is moved along the line to the top or bottom
      // edge.
      if (ya < y0) { xa = xAt(y0); ya = y0; }
      if (ya > y1) { xa = xAt(y1); ya = y1; }
      if (yb < y0) { xb = xAt(y0); yb = y0; }
      if (yb > y1) { xb = xAt(y1); yb = y1; }
      // A line that misses the field, or shrinks to a point, is skipped; 0.01 allows for rounding.
      // For dir = 1 and c = 0, the line runs from (4, 4) to (64, 64) and is kept.
      if (xa >= xb - 0.01 || xa < x0 - 0.01 || xb > x1 + 0.01) continue;
      lines += "M" + num(xa) + ' ' + num(ya) + " L" + num(xb) + ' ' + num(yb);
    }
  }
  // All lattice lines go into one path, so they share a single stroke.
  d.add(el("path", {{"d", lines}, {"fill", "none"}, {"stroke", "#d98f7f"}, {"stroke-width", 0.55},
                    {"stroke-opacity", 0.7}}));
  // A gold rule 2.5 units inside the red field's edge.
  d.add(el("rect", {{"x", x0 + 2.5}, {"y", y0 + 2.5}, {"width", x1 - x0 - 5}, {"height", y1 - y0 - 5},
                    {"rx", 1.5}, {"ry", 1.5}, {"fill", "none"}, {"stroke", "#e8b94a"},
                    {"stroke-width", 0.9}}));
  d.add(el("ellipse", {{"cx", kCx}, {"cy", kCy}, {"rx", 17}, {"ry", 24}, {"fill", "#6e1212"},
                       {"stroke", "#e8b94a"}, {"stroke-width", 1.2}}));
  d.add(el("ellipse", {{"cx", kCx}, {"cy", kCy}, {"rx", 14}, {"ry", 21}, {"fill", "none"},
                       {"stroke", "#e8b94a"}, {"stroke-width", 0.5}}));
  std::string rosette;
  // Eight gold petals, 45° apart, each turned about the card centre.
  for (int i = 0; i < 8; ++i) {
    rosette += el("ellipse", {{"cx", 0}, {"cy", -6}, {"rx", 2.4}, {"ry", 6}, {"fill", "#e8b94a"},
                              {"fill-opacity", 0.9}, {"stroke", "#7a4a00"}, {"stroke-width", 0.35},
                              {"transform", tf(kCx, kCy, 45.0 * i)}});
  }
  d.add(rosette);
  d.add(el("circle", {{"cx", kCx}, {"cy", kCy}, {"r", 3}, {"fill", "#8c1c1c"}, {"stroke", "#e8b94a"},
                      {"stroke-width", 0.8}}));
  // Small gold diamonds 7 units in from each corner of the field, each reaching 3 units from its
  // point.
  const double corners[][2] = {{x0 + 7, y0 + 7}, {x1 - 7, y0 + 7}, {x0 + 7, y1 - 7}, {x1 - 7, y1 - 7}};
  for (const auto& c : corners) {
    d.add(el("path", {{"d", "M" + num(c[0]) + ' ' + num(c[1] - 3) + " L" + num(c[0] + 3) + ' ' +
                                num(c[1]) + " L" + num(c[0]) + ' ' + num(c[1] + 3) + " L" +
                                num(c[0] - 3) + ' ' + num(c[1]) + " Z"},
                      {"fill", "#e8b94a"}}));
  }
  return d;
}

}  // namespace

// Swaps width and height and keeps the portrait's defs, so ids such as emblems and gradients still
// resolve. rotate(90) then translate(h 0) sends a point (x, y) to (h - y, x): the portrait's
// top-left (0, 0) lands at (123, 0) and the whole card fits h x w.
std::string landscapeOf(const Document& portrait) {
  Document d(portrait.height(), portrait.width());
  d.def(portrait.defs());
  d.add("<g transform=\"translate(" + num(portrait.height()) + " 0) rotate(90)\">");
  d.add(portrait.body());
  d.add("</g>");
  return d.str();
}

// Each call builds the document anew; both landscape variants reuse the portrait builders and turn
// the result.
std::string cardFace(int code) { return faceDocument(code).str(); }
std::string cardFaceLandscape(int code) { return landscapeOf(faceDocument(code)); }
std::string cardBack() { return backDocument().str(); }
std::string cardBackLandscape() { return landscapeOf(backDocument()); }

}  // namespace velastro::art
