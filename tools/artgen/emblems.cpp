// The four suit emblems: golden coins, goblets, knotty clubs and curved
// swords, drawn once in <defs> and placed with <use> wherever they repeat.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"

namespace velastro::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Builds the gradient definitions that the emblems refer to by id. gGold and gMetal are always
// emitted, because the coin, the cup and the sword hilt use them. gWood is added only when wood is
// set, for the club body, and gBlade only when blade is set, for the sword blade.
std::string gradients(bool wood, bool blade) {
  std::string out;
  // Gold is shared by coins, cups and sword hilts.
  out += R"~(<radialGradient id="gGold" cx="0.4" cy="0.35" r="0.7">)~"
         R"~(<stop offset="0" stop-color="#fff5c2"/><stop offset="0.45" stop-color="#f3c53a"/>)~"
         R"~(<stop offset="0.85" stop-color="#c98b10"/><stop offset="1" stop-color="#8d5b00"/>)~"
         R"~(</radialGradient>)~";
  // With x1 0 and x2 1 in SVG's default bounding-box units, the sheen runs left to right across
  // each filled shape's own width, so one definition fits a stem as well as a bowl.
  out += R"~(<linearGradient id="gMetal" x1="0" y1="0" x2="1" y2="0">)~"
         R"~(<stop offset="0" stop-color="#a8700c"/><stop offset="0.4" stop-color="#ffe48a"/>)~"
         R"~(<stop offset="0.7" stop-color="#e9b030"/><stop offset="1" stop-color="#9c6508"/>)~"
         R"~(</linearGradient>)~";
  if (wood) {
    out += R"~(<linearGradient id="gWood" x1="0" y1="0" x2="1" y2="0">)~"
           R"~(<stop offset="0" stop-color="#5e3815"/><stop offset="0.35" stop-color="#c98b4a"/>)~"
           R"~(<stop offset="0.6" stop-color="#a8672c"/><stop offset="1" stop-color="#4e2c10"/>)~"
           R"~(</linearGradient>)~";
  }
  if (blade) {
    out += R"~(<linearGradient id="gBlade" x1="0" y1="0" x2="1" y2="0">)~"
           R"~(<stop offset="0" stop-color="#8ea6be"/><stop offset="0.45" stop-color="#f4f8fb"/>)~"
           R"~(<stop offset="0.55" stop-color="#c9d6e2"/><stop offset="1" stop-color="#6f8aa5"/>)~"
           R"~(</linearGradient>)~";
  }
  return out;
}

// Draws the coin as the group den, centred on the origin with the outer radius 10. The layers are
// a gold disc, an inner ring, a dot border, a red field, eight petals and a green heart. Later
// appends paint over earlier ones, so the append order is the stacking order.
std::string coin() {
  std::string g = R"~(<g id="den">)~";
  g += R"~(<circle r="10" fill="url(#gGold)" stroke="#5b3b00" stroke-width="0.7"/>)~";
  g += R"~(<circle r="8.2" fill="none" stroke="#8a5a00" stroke-width="0.45"/>)~";
  // Sixteen dots at radius 9.1 sit between the ring at 8.2 and the rim at 10. The angle steps by
  // 22.5 degrees, so i = 4 gives cos 0 and sin 1, which lands at (0, 9.1).
  for (int i = 0; i < 16; ++i) {
    double a = 2 * kPi * i / 16;
    g += el("circle", {{"cx", 9.1 * std::cos(a)}, {"cy", 9.1 * std::sin(a)}, {"r", 0.45},
                       {"fill", "#7a4a00"}});
  }
  g += R"~(<circle r="5.7" fill="#c4281f" stroke="#6b3b00" stroke-width="0.45"/>)~";
  // Each petal is centred 3.1 above the origin and rotated 45·i degrees about it, so the eight fan
  // out evenly. Their tips reach 3.1 + 2.3 = 5.4, inside the red field of radius 5.7.
  for (int i = 0; i < 8; ++i) {
    g += el("ellipse", {{"cy", -3.1}, {"rx", 1.15}, {"ry", 2.3}, {"fill", "#f7d64a"},
                        {"stroke", "#7a4a00"}, {"stroke-width", 0.25},
                        {"transform", "rotate(" + num(45.0 * i) + ")"}});
  }
  g += R"~(<circle r="1.5" fill="#2d7a34" stroke="#f7d64a" stroke-width="0.45"/>)~";
  g += "</g>";
  return g;
}

// Draws the goblet as the group cop, with the stroke set on the group so every child inherits it
// unless it sets its own. The order is foot, stem, knop, bowl, band, studs, then the rim last so
// it covers the bowl's top edge at y = -10.
std::string cup() {
  std::string g = R"~(<g id="cop" stroke="#3b2600" stroke-width="0.5">)~";
  g += R"~(<path d="M-6.5 12 C-6 8.6 -2.6 7.6 -1.3 5.6 L1.3 5.6 C2.6 7.6 6 8.6 6.5 12 Z" fill="url(#gMetal)"/>)~";
  // The ellipse's centre line at y = 12 matches the flat bottom of the foot path, rounding off the
  // base.
  g += R"~(<ellipse cy="12" rx="6.5" ry="1.1" fill="#c98b10"/>)~";
  g += R"~(<rect x="-1.3" y="0" width="2.6" height="5.8" fill="url(#gMetal)"/>)~";
  g += R"~(<ellipse cy="3" rx="2.8" ry="1.5" fill="#1f4f9e"/>)~";
  g += R"~(<path d="M-8.5 -10 C-8.5 -3 -4.5 0.6 0 0.6 C4.5 0.6 8.5 -3 8.5 -10 Z" fill="url(#gMetal)"/>)~";
  g += R"~(<path d="M-8.35 -7.6 C-6 -6.2 -3 -5.8 0 -5.8 C3 -5.8 6 -6.2 8.35 -7.6 L7.9 -5.2 )~"
       R"~(C5.8 -3.9 3 -3.5 0 -3.5 C-3 -3.5 -5.8 -3.9 -7.9 -5.2 Z" fill="#c4281f" stroke-width="0.35"/>)~";
  g += R"~(<circle cx="0" cy="-4.6" r="0.75" fill="#f7d64a" stroke-width="0.2"/>)~";
  g += R"~(<circle cx="-4.4" cy="-5" r="0.6" fill="#f7d64a" stroke-width="0.2"/>)~";
  g += R"~(<circle cx="4.4" cy="-5" r="0.6" fill="#f7d64a" stroke-width="0.2"/>)~";
  g += R"~(<ellipse cy="-10" rx="8.5" ry="1.9" fill="#f8dc80"/>)~";
  // stroke none overrides the group stroke, so this inner ellipse has no outline on top of the
  // rim.
  g += R"~(<ellipse cy="-9.8" rx="6.8" ry="1.15" fill="#7a4a00" stroke="none"/>)~";
  g += "</g>";
  return g;
}

// An empty id gives a bare <g>. Otherwise the id is pasted into the attribute as given.
std::string groupOpen(std::string_view id) {
  if (id.empty()) return "<g>";
  return "<g id=\"" + std::string(id) + "\">";
}

}  // namespace

// The leaf runs along its local -y axis, from the base at the origin to the tip at (0, -length).
// Two quadratic curves have control points at ±width and half the length, so the widest point is
// only width/2 from the axis. For length 10 and width 3, the controls are (3, -5) and (-3, -5),
// giving a 3-wide leaf. The transform built by tf from x, y and angleDeg then positions it.
std::string leaf(double x, double y, double angleDeg, double length, double width,
                 const char* fill) {
  std::string d = "M0 0 Q" + num(width) + ' ' + num(-length * 0.5) + " 0 " + num(-length) +
                  " Q" + num(-width) + ' ' + num(-length * 0.5) + " 0 0 Z";
  return el("path", {{"d", d}, {"fill", fill}, {"stroke", "#1d4a20"}, {"stroke-width", 0.3},
                     {"transform", tf(x, y, angleDeg)}});
}

// A knotty wooden club, thick end up, centred on the origin.
std::string batonShape(double length, std::string_view id, double girth) {
  // For length 28 and girth 1: h = 14, top = 2.4 + 0.84 = 3.24 and foot = 1.3 + 0.504 = 1.804.
  const double h = length / 2;
  const double top = (2.4 + length * 0.03) * girth;    // half width at the head
  const double foot = (1.3 + length * 0.018) * girth;  // half width at the grip
  // Linear taper: y = -h gives top and y = h gives foot. With the numbers above, halfWidth(0) =
  // 3.24 - 1.436·14/28 = 2.522.
  auto halfWidth = [&](double y) { return top + (foot - top) * (y + h) / length; };
  std::string g = groupOpen(id);
  // Lopped-off side branches, the knots that give the club its look.
  const double stubs[][2] = {{-0.3, 1}, {0.05, -1}, {0.38, 1}};
  // The stubs are drawn before the body and start at 0.7 of the half width, inside the outline, so
  // the body painted next covers their roots. Only the lopped ends show.
  for (const auto& s : stubs) {
    double y = s[0] * h;
    double w = halfWidth(y) * s[1];
    double dir = s[1];
    std::string d = "M" + num(w * 0.7) + ' ' + num(y + 1.2) + " L" + num(w + dir * 2.6) + ' ' +
                    num(y - 1.4) + " L" + num(w + dir * 3.0) + ' ' + num(y - 0.3) + " L" +
                    num(w * 0.7) + ' ' + num(y + 2.6) + " Z";
    g += el("path", {{"d", d}, {"fill", "#6b4019"}, {"stroke", "#3a220c"}, {"stroke-width", 0.4}});
  }
  // The head is capped by a curve bulging to -h - 0.5 and the grip by one reaching h + 0.4.
  // Straight sides run from ±top at -h + 1.5 to ±foot at h - 1.
  std::string body = "M" + num(-top) + ' ' + num(-h + 1.5) + " C" + num(-top * 0.8) + ' ' +
                     num(-h - 0.5) + ' ' + num(top * 0.8) + ' ' + num(-h - 0.5) + ' ' + num(top) +
                     ' ' + num(-h + 1.5) + " L" + num(foot) + ' ' + num(h - 1) + " C" +
                     num(foot * 0.8) + ' ' + num(h + 0.4) + ' ' + num(-foot * 0.8) + ' ' +
                     num(h + 0.4) + ' ' + num(-foot) + ' ' + num(h - 1) + " Z";
  g += el("path", {{"d", body}, {"fill", "url(#gWood)"}, {"stroke", "#3a220c"},
                   {"stroke-width", 0.5}});
  // Knots on the bark.
  const double knots[][2] = {{-0.62, 0.45}, {-0.2, -0.4}, {0.2, 0.35}, {0.6, -0.3}};
  // k[1] is a signed fraction of the local half width, so every knot stays inside the outline on
  // the side its sign picks. Knot size grows with length.
  for (const auto& k : knots) {
    double y = k[0] * h;
    g += el("ellipse", {{"cx", halfWidth(y) * k[1]}, {"cy", y}, {"rx", 0.55 + length * 0.012},
                        {"ry", 0.4 + length * 0.008}, {"fill", "#4a2a0e"}});
  }
  // Painted bands, red near the head and green near the grip.
  double y1 = -h + length * 0.1;
  double w1 = halfWidth(y1);
  g += el("rect", {{"x", -w1}, {"y", y1}, {"width", 2 * w1}, {"height", length * 0.045},
                   {"fill", colour::red}, {"stroke", "#3a220c"}, {"stroke-width", 0.3}});
  // For length 28, the green band starts at y2 = 14 - 4.48 = 9.52 and is 1.12 tall.
  double y2 = h - length * 0.16;
  double w2 = halfWidth(y2);
  g += el("rect", {{"x", -w2}, {"y", y2}, {"width", 2 * w2}, {"height", length * 0.04},
                   {"fill", colour::green}, {"stroke", "#3a220c"}, {"stroke-width", 0.3}});
  g += "</g>";
  return g;
}

// A sword, point up, the blade bowed sideways by `bend` at its middle and
// the hilt at the bottom, centred on the origin.
std::string swordShape(double length, double bend, std::string_view id) {
  const double h = length / 2;
  // The hilt takes 24% of the length, kept within 7 to 20. Length 30 gives 7.2, length 116 gives
  // 27.84 cut to 20, and length 20 gives 4.8 raised to 7.
  const double hilt = std::clamp(length * 0.24, 7.0, 20.0);  // guard to pommel
  const double baseY = h - hilt;                              // blade meets guard
  const double bw = 1.3 + length * 0.026;                     // half width at base
  const double tipY = -h;
  // For length 30: h = 15, baseY = 7.8, bw = 2.08 and span = 22.8 from the guard up to the point.
  const double span = baseY - tipY;
  // Blade edges from the base up to the point, bowing by `bend`.
  std::string blade = "M" + num(-bw) + ' ' + num(baseY) + " C" + num(-bw + bend) + ' ' +
                      num(baseY - span * 0.45) + ' ' + num(bend * 1.1 - bw * 0.5) + ' ' +
                      num(tipY + span * 0.2) + ' ' + num(bend * 0.6) + ' ' + num(tipY) + " C" +
                      num(bend * 1.1 + bw * 0.7) + ' ' + num(tipY + span * 0.22) + ' ' +
                      num(bw + bend) + ' ' + num(baseY - span * 0.45) + ' ' + num(bw) + ' ' +
                      num(baseY) + " Z";
  // The blade is drawn first, so the fuller, grip, guard and pommel appended after it lie on top.
  std::string g = groupOpen(id);
  g += el("path", {{"d", blade}, {"fill", "url(#gBlade)"}, {"stroke", "#1d3048"},
                   {"stroke-width", 0.55}, {"stroke-linejoin", "round"}});
  // A stroke-only centre line from 0.8 above the base. It stops 15% of the span short of the
  // point, following the same bend as the edges.
  std::string fuller = "M0 " + num(baseY - 0.8) + " C" + num(bend) + ' ' +
                       num(baseY - span * 0.45) + ' ' + num(bend * 1.05) + ' ' +
                       num(tipY + span * 0.3) + ' ' + num(bend * 0.75) + ' ' +
                       num(tipY + span * 0.15);
  g += el("path", {{"d", fuller}, {"fill", "none"}, {"stroke", "#5d7690"},
                   {"stroke-width", 0.35 + length * 0.004}});
  // Cross guard with knobbed ends, grip bound in red, round pommel.
  const double gw = 3.4 + length * 0.085;
  const double gy = baseY;
  const double gt = 1.1 + length * 0.022;
  // The top edge arches up through a control point at gy - 1.2·gt. The lower edge dips through gy
  // + 0.1·gt, between ends at gy + 0.7·gt.
  std::string guard = "M" + num(-gw) + ' ' + num(gy - gt * 0.3) + " Q0 " + num(gy - gt * 1.2) +
                      ' ' + num(gw) + ' ' + num(gy - gt * 0.3) + " L" + num(gw) + ' ' +
                      num(gy + gt * 0.7) + " Q0 " + num(gy + gt * 0.1) + ' ' + num(-gw) + ' ' +
                      num(gy + gt * 0.7) + " Z";
  const double pommelR = 1.2 + length * 0.022;
  // At x = 0 the guard's lower curve is at gy + (0.25·0.7 + 0.5·0.1 + 0.25·0.7)·gt = gy + 0.4·gt.
  // The grip therefore meets the guard with no gap at its middle.
  const double gripTop = gy + gt * 0.4;
  const double gripBottom = h - pommelR * 1.5;
  const double gripW = 0.9 + length * 0.013;
  // The height is floored at 0.5, so a short hilt never asks for a zero or negative rect height.
  g += el("rect", {{"x", -gripW}, {"y", gripTop}, {"width", 2 * gripW},
                   {"height", std::max(0.5, gripBottom - gripTop)}, {"fill", colour::red},
                   {"stroke", "#3b2600"}, {"stroke-width", 0.4}});
  // Length 30 gives a grip span of 12.21 - 8.504 = 3.706, so there are no wraps. Length 116 gives
  // 52.372 - 39.461 = 12.91, and the loop draws seven slanted wraps, from y = 41.06 in 1.6 steps.
  if (gripBottom - gripTop > 4) {
    std::string wraps;
    for (double y = gripTop + 1.6; y < gripBottom - 0.8; y += 1.6) {
      wraps += "M" + num(-gripW) + ' ' + num(y) + " L" + num(gripW) + ' ' + num(y - 0.9);
    }
    g += el("path", {{"d", wraps}, {"stroke", colour::yellow}, {"stroke-width", 0.4},
                     {"fill", "none"}});
  }
  // The guard comes after the grip so it covers the grip's top edge.
  g += el("path", {{"d", guard}, {"fill", "url(#gMetal)"}, {"stroke", "#3b2600"},
                   {"stroke-width", 0.45}});
  const double ballR = 0.75 + length * 0.013;
  g += el("circle", {{"cx", -gw}, {"cy", gy + gt * 0.2}, {"r", ballR}, {"fill", colour::gold},
                     {"stroke", "#3b2600"}, {"stroke-width", 0.35}});
  g += el("circle", {{"cx", gw}, {"cy", gy + gt * 0.2}, {"r", ballR}, {"fill", colour::gold},
                     {"stroke", "#3b2600"}, {"stroke-width", 0.35}});
  // cy = h - r puts the pommel's lowest point exactly on y = h, the bottom of the sword's box.
  g += el("circle", {{"cy", h - pommelR}, {"r", pommelR}, {"fill", "url(#gGold)"},
                     {"stroke", "#3b2600"}, {"stroke-width", 0.4}});
  g += "</g>";
  return g;
}

// Each shape's group id is the same string emblemId returns for that suit, so a use of emblemId(s)
// finds what emblemShape(s) defined. A value outside the four cases yields an empty string.
std::string emblemShape(Seme seme) {
  switch (seme) {
    case Seme::Denari: return coin();
    case Seme::Coppe: return cup();
    case Seme::Bastoni: return batonShape(28.0, "bas");
    case Seme::Spade: return swordShape(30.0, 1.2, "spa");
  }
  return {};
}

// A value outside the four cases falls back to den.
std::string_view emblemId(Seme seme) {
  switch (seme) {
    case Seme::Denari: return "den";
    case Seme::Coppe: return "cop";
    case Seme::Bastoni: return "bas";
    case Seme::Spade: return "spa";
  }
  return "den";
}

std::string emblemDefs(Seme seme) {
  // The wood gradient is asked for only for the club and the blade gradient only for the sword.
  // gGold and gMetal come with every suit.
  return gradients(seme == Seme::Bastoni, seme == Seme::Spade) + emblemShape(seme);
}

// Emits all four gradients and all four groups, for pictures that show several suits at once.
std::string allEmblemDefs() {
  return gradients(true, true) + emblemShape(Seme::Denari) + emblemShape(Seme::Coppe) +
         emblemShape(Seme::Bastoni) + emblemShape(Seme::Spade);
}

}  // namespace velastro::art
