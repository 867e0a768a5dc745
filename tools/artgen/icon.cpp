// The application icon: a fan of three cards, the front one bearing a great
// golden coin.
#include <string>

#include "art.h"

namespace velastro::art {
namespace {

// The pivot sits near the bottom centre of the 256×256 icon. The cards rotate about it to make the
// fan.
constexpr double kPivotX = 128, kPivotY = 218;
constexpr double kCardW = 96, kCardH = 160;

std::string cardShape(double angle, const std::string& content) {
  std::string g = "<g transform=\"translate(" + num(kPivotX) + ' ' + num(kPivotY) + ") rotate(" +
                  num(angle) + ")\">";
  // The card spans y = -180 to -20 in the rotated frame, so its bottom edge sits 20 above the
  // pivot.
  const double x = -kCardW / 2, y = -kCardH - 20;
  // The shadow is offset by (3, 4) and drawn first, so the card covers all of it except the
  // lower-right edge.
  g += el("rect", {{"x", x + 3}, {"y", y + 4}, {"width", kCardW}, {"height", kCardH}, {"rx", 10},
                   {"ry", 10}, {"fill", "#000"}, {"fill-opacity", 0.28}});
  g += el("rect", {{"x", x}, {"y", y}, {"width", kCardW}, {"height", kCardH}, {"rx", 10}, {"ry", 10},
                   {"fill", "#ffffff"}, {"stroke", "#3b3530"}, {"stroke-width", 3}});
  g += el("rect", {{"x", x + 7}, {"y", y + 7}, {"width", kCardW - 14}, {"height", kCardH - 14},
                   {"rx", 5}, {"ry", 5}, {"fill", "none"}, {"stroke", "#c9a24a"}, {"stroke-width", 1.5}});
  g += content;
  g += "</g>";
  return g;
}

}  // namespace

std::string appIcon() {
  Document d(256, 256);
  d.def(allEmblemDefs());
  d.def(swordShape(116, 4, "bigsword"));
  // mid = -100 is the card's vertical centre: -180 + 160/2.
  const double mid = -kCardH / 2 - 20;
  d.add(cardShape(-26, use("cop", -16, mid - 30, -8, 2.0)));
  d.add(cardShape(26, use("bigsword", 26, mid - 4, 8)));
  std::string wreath;
  // Twenty leaves, each rotated 18·i degrees about the card centre (0, mid) from a base 38 above
  // it, form a full ring of radius 38. The two greens alternate leaf by leaf.
  for (int i = 0; i < 20; ++i) {
    wreath += "<g transform=\"rotate(" + num(18.0 * i) + " 0 " + num(mid) + ")\">" +
              leaf(0, mid - 38, 100, 10, 3, i % 2 ? "#3f9a3a" : "#2d7a34") + "</g>";
  }
  // The straight front card is added last so it lies over both tilted ones.
  d.add(cardShape(0, wreath + use("den", 0, mid, 0, 3.5)));
  return d.str();
}

}  // namespace velastro::art
