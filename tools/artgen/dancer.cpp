// The little dancer: a girl in a folk costume (red skirt, dark bodice, white
// blouse, headscarf) in thirteen poses. The poses follow one smooth cycle,
// so playing frames 1..13 over and over makes a seamless dance: she sways
// from side to side, kicks up one foot then the other and swings her arms
// overhead in turn while her skirt flares the other way.
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "art.h"

namespace velastro::art {
namespace {

struct P {
  double x, y;
};

// Angle is measured from straight down, with y growing downward. Angle 0 gives (from.x, from.y +
// length). With length 24, angle 90° and side -1, the result is (from.x - 24, from.y).
P offset(P from, double length, double angleFromDownRad, double side) {
  // side = -1 for her left (viewer's left), +1 for her right.
  return {from.x + side * length * std::sin(angleFromDownRad),
          from.y + length * std::cos(angleFromDownRad)};
}

// This is the standard 2D rotation. In y-down coordinates a positive angle turns clockwise on
// screen, so {0, -7.5} rotated by a small positive angle gains a positive x.
P rotated(P v, double rad) {
  return {v.x * std::cos(rad) - v.y * std::sin(rad), v.x * std::sin(rad) + v.y * std::cos(rad)};
}

P plus(P a, P b) { return {a.x + b.x, a.y + b.y}; }

// The first point gets "M" and the rest get " L", giving an open polyline. An empty list gives an
// empty string.
std::string pathOf(std::initializer_list<P> pts) {
  std::string d;
  for (const P& p : pts) d += (d.empty() ? "M" : " L") + num(p.x) + ' ' + num(p.y);
  return d;
}

// The ink stroke is one unit wider and is drawn first. The coloured stroke on top then leaves a
// 0.5-wide outline on each side, so swapping the two calls would hide the colour.
std::string limb(const std::string& d, const char* fill, double width) {
  std::string g;
  g += el("path", {{"d", d}, {"fill", "none"}, {"stroke", colour::ink}, {"stroke-width", width + 1},
                   {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
  g += el("path", {{"d", d}, {"fill", "none"}, {"stroke", fill}, {"stroke-width", width},
                   {"stroke-linecap", "round"}, {"stroke-linejoin", "round"}});
  return g;
}

}  // namespace

std::string dancerFrame(int frame) {
  // The range is checked before any drawing, so an out-of-range frame produces no partial output.
  if (frame < 1 || frame > kDancerFrames) throw std::out_of_range("dancer frame must be 1..13");
  constexpr double kPi = std::numbers::pi;
  // Frames are spaced evenly over one full turn, so frame 1 gives phase 0 and s = 0. The frame
  // after the last would land back on phase 2π, which is why the loop is seamless.
  const double phase = 2 * kPi * (frame - 1) / kDancerFrames;
  const double s = std::sin(phase);
  const double deg = kPi / 180;
  const double ground = 129;

  // For any s, at most one lift is positive and each stays in 0..1, so the feet never kick
  // together.
  const double liftL = std::max(0.0, s);   // her left foot kicks while s > 0
  const double liftR = std::max(0.0, -s);
  const double tilt = 7 * deg * s;          // the body leans towards the standing foot
  // The waist shifts against s and dips with |s|. At s = 0 it is (33.5, 72); at s = 1 it is (30,
  // 70).
  const P waist{33.5 - 3.5 * s, 72 - 2.0 * std::fabs(s)};

  Document d(67, 139);
  // The shadow follows the waist x at the fixed ground line and narrows from rx 13 at rest to 11
  // at full sway.
  d.add(el("ellipse", {{"cx", waist.x}, {"cy", ground}, {"rx", 13 - 2 * std::fabs(s)}, {"ry", 2.2},
                       {"fill", "#000"}, {"fill-opacity", 0.18}}));

  // Legs in white stockings with black shoes.
  auto leg = [&](double side, double lift) {
    // The hips sit 3.6 to either side of the waist and 6 below it.
    const P hip = {waist.x + side * 3.6, waist.y + 6};
    // At rest both segments point 5° out from vertical, so the leg is straight. At lift 1 the
    // thigh reaches 53° and the shin 53 - 100 = -47°, so the lower leg folds back under the knee.
    const double thigh = (5 + 48 * lift) * deg;
    const double shin = thigh - 100 * lift * deg;
    const P knee = offset(hip, 24, thigh, side);
    const P foot = offset(knee, 24, shin, side);
    std::string g = limb(pathOf({hip, knee, foot}), "#ffffff", 3.6);
    // The shoe is rotated about its own centre, from 10° at rest to 50° at full kick, and mirrored
    // by side.
    g += el("ellipse", {{"cx", foot.x + side * 1.2}, {"cy", foot.y + 1}, {"rx", 3.4}, {"ry", 1.7},
                        {"fill", "#1d1a17"},
                        {"transform", "rotate(" + num(side * (10 + 40 * lift)) + ' ' +
                                          num(foot.x + side * 1.2) + ' ' + num(foot.y + 1) + ")"}});
    return g;
  };
  // The legs are added before the skirt, so the skirt covers the hips.
  d.add(leg(-1, liftL));
  d.add(leg(1, liftR));

  // Skirt over a white petticoat, flaring away from the sway.
  const double hemY = waist.y + 24;
  // The hem centre moves 5s further than the waist does, giving hemC = 33.5 - 8.5s.
  const double hemC = waist.x - 5 * s;
  const double hw = 15 + 2.5 * std::fabs(s);
  // This raises one hem end and lowers the other by the same amount. At s = 1 the left end is 4
  // lower and the right end 4 higher than hemY.
  const double rise = 4 * s;  // the hem tips up on the side it swings towards
  // grow widens the hem on both sides and drop lowers it. The petticoat uses (0.5, 2.2) so it
  // peeks out below the red skirt, which uses (0, 0).
  auto skirtPath = [&](double grow, double drop) {
    const double lx = hemC - hw - grow, rx = hemC + hw + grow;
    const double ly = hemY + drop + rise, ry = hemY + drop - rise;
    // The outline starts 6 left of the waist, curves out to the left hem end, runs along the
    // scallops, then mirrors back to 6 right of the waist before closing.
    std::string p = "M" + num(waist.x - 6) + ' ' + num(waist.y - 1) + " C" + num(waist.x - 9) +
                    ' ' + num(waist.y + 8) + ' ' + num(lx + 2) + ' ' + num(ly - 8) + ' ' +
                    num(lx) + ' ' + num(ly);
    const int scallops = 6;
    // The hem line from (lx, ly) to (rx, ry) is cut into six equal spans. Each quadratic's control
    // point sits at its span's midpoint, 3 lower, so every scallop bulges downward.
    for (int i = 0; i < scallops; ++i) {
      double t0 = static_cast<double>(i) / scallops, t1 = static_cast<double>(i + 1) / scallops;
      double x0 = lx + (rx - lx) * t0, x1 = lx + (rx - lx) * t1;
      double y0 = ly + (ry - ly) * t0, y1 = ly + (ry - ly) * t1;
      p += " Q" + num((x0 + x1) / 2) + ' ' + num((y0 + y1) / 2 + 3) + ' ' + num(x1) + ' ' + num(y1);
    }
    p += " C" + num(rx - 2) + ' ' + num(ry - 8) + ' ' + num(waist.x + 9) + ' ' + num(waist.y + 8) +
         ' ' + num(waist.x + 6) + ' ' + num(waist.y - 1) + " Z";
    return p;
  };
  d.add(el("path", {{"d", skirtPath(0.5, 2.2)}, {"fill", "#ffffff"}, {"stroke", colour::ink},
                    {"stroke-width", 0.6}}));
  d.add(el("path", {{"d", skirtPath(0, 0)}, {"fill", colour::red}, {"stroke", colour::ink},
                    {"stroke-width", 0.7}}));
  // A yellow band above the hem and an apron in front.
  {
    // The band is inset 1.5 from each hem end and lies 4.5 above the hem, with the same tip from
    // rise so it stays parallel to the hem.
    const double lx = hemC - hw + 1.5, rx = hemC + hw - 1.5;
    const double ly = hemY + rise - 4.5, ry = hemY - rise - 4.5;
    d.add(el("path", {{"d", "M" + num(lx) + ' ' + num(ly) + " L" + num(rx) + ' ' + num(ry)},
                      {"stroke", colour::yellow}, {"stroke-width", 2.2}, {"fill", "none"}}));
  }
  // The apron is a trapezoid, 8 wide at the waist and 12 wide 4 above the hem. It is anchored to
  // hemC, so it swings with the skirt rather than the waist.
  d.add(el("path", {{"d", "M" + num(waist.x - 4) + ' ' + num(waist.y + 1) + " L" + num(waist.x + 4) +
                              ' ' + num(waist.y + 1) + " L" + num(hemC + 6) + ' ' + num(hemY - 4) +
                              " L" + num(hemC - 6) + ' ' + num(hemY - 4) + " Z"},
                    {"fill", "#f4efe2"}, {"stroke", colour::ink}, {"stroke-width", 0.5}}));
  // A blue stripe 10.8 wide sits 7 above the hem, inside the apron's bottom edge.
  d.add(el("path", {{"d", "M" + num(hemC - 5.4) + ' ' + num(hemY - 7) + " L" + num(hemC + 5.4) + ' ' +
                              num(hemY - 7)},
                    {"stroke", colour::blue}, {"stroke-width", 1.2}, {"fill", "none"}}));

  // Bodice and blouse, leaning with the tilt.
  auto at = [&](double x, double y) { return plus(waist, rotated({x, y}, tilt)); };
  // at() maps body-local offsets around the waist, rotated by tilt, which is at most 7° at s = ±1.
  // Upper-body points therefore lean together.
  const P shL = at(-6.8, -21), shR = at(6.8, -21);
  std::string bodice = pathOf({at(-5.8, 0), at(-7, -17), at(-4, -21.5), at(4, -21.5), at(7, -17),
                               at(5.8, 0)}) + " Z";
  d.add(el("path", {{"d", bodice}, {"fill", "#1f5a36"}, {"stroke", colour::ink}, {"stroke-width", 0.6}}));
  std::string blouse = pathOf({at(-4, -21.5), at(0, -14), at(4, -21.5)}) + " Z";
  d.add(el("path", {{"d", blouse}, {"fill", "#ffffff"}, {"stroke", colour::ink}, {"stroke-width", 0.45}}));
  d.add(el("path", {{"d", pathOf({at(-3, -10), at(3, -8), at(-3, -6), at(3, -4), at(-3, -2)})},
                    {"fill", "none"}, {"stroke", colour::yellow}, {"stroke-width", 0.6}}));

  // Arms: one swings up overhead while the other comes down, in turn.
  auto armOf = [&](P shoulder, double side, double swing) {
    // Measured from straight down, 80° at swing 0 is nearly horizontal. Swing 1 gives 142°, raised
    // above the shoulder, and swing -1 gives 18°, hanging down. Calling with s and -s keeps the
    // arms opposite.
    const double upper = (80 + 62 * swing) * deg;
    const double bend = (35 + 15 * swing) * deg;
    const P elbow = offset(shoulder, 11, upper, side);
    const P handP = offset(elbow, 10, upper + bend, side);
    // The upper arm is a white sleeve and the forearm is bare skin.
    std::string g = limb(pathOf({shoulder, elbow}), "#ffffff", 4.2);
    g += limb(pathOf({elbow, handP}), colour::skin, 2.6);
    g += el("circle", {{"cx", handP.x}, {"cy", handP.y}, {"r", 1.7}, {"fill", colour::skin},
                       {"stroke", colour::ink}, {"stroke-width", 0.5}});
    return g;
  };
  d.add(armOf(shL, -1, s));
  d.add(armOf(shR, 1, -s));

  // Head with dark hair, a smile and a red-and-yellow headscarf.
  const P neck = at(0, -23);
  // The head is rotated 1.4 times the body tilt, so it leans a little further than the torso.
  const P head = plus(neck, rotated({0, -7.5}, tilt * 1.4));
  d.add(el("rect", {{"x", neck.x - 1.6}, {"y", neck.y - 3}, {"width", 3.2}, {"height", 4},
                    {"fill", colour::skin}, {"stroke", colour::ink}, {"stroke-width", 0.4}}));
  // The dark circle is larger, shifted 1 down and drawn before the face, so only a rim of hair
  // shows.
  d.add(el("circle", {{"cx", head.x}, {"cy", head.y + 1}, {"r", 6.6}, {"fill", "#3a2415"}}));
  d.add(el("circle", {{"cx", head.x}, {"cy", head.y}, {"r", 5.8}, {"fill", colour::skin},
                      {"stroke", colour::ink}, {"stroke-width", 0.5}}));
  d.add(el("circle", {{"cx", head.x - 2}, {"cy", head.y}, {"r", 0.6}, {"fill", colour::ink}}));
  d.add(el("circle", {{"cx", head.x + 2}, {"cy", head.y}, {"r", 0.6}, {"fill", colour::ink}}));
  d.add(el("circle", {{"cx", head.x - 3.1}, {"cy", head.y + 2}, {"r", 0.9}, {"fill", "#ef8e80"},
                      {"fill-opacity", 0.6}}));
  d.add(el("circle", {{"cx", head.x + 3.1}, {"cy", head.y + 2}, {"r", 0.9}, {"fill", "#ef8e80"},
                      {"fill-opacity", 0.6}}));
  d.add(el("path", {{"d", "M" + num(head.x - 1.6) + ' ' + num(head.y + 2.4) + " Q" + num(head.x) + ' ' +
                              num(head.y + 4) + ' ' + num(head.x + 1.6) + ' ' + num(head.y + 2.4)},
                    {"fill", "none"}, {"stroke", "#8a2e22"}, {"stroke-width", 0.55}}));
  // Two cubics between head.x ± 7 form a crescent. The outer one bulges to 9.5 above the head line
  // and the inner one to 4.5, leaving the face uncovered.
  const std::string scarf =
      "M" + num(head.x - 7) + ' ' + num(head.y - 0.5) + " C" + num(head.x - 7) + ' ' +
      num(head.y - 9.5) + ' ' + num(head.x + 7) + ' ' + num(head.y - 9.5) + ' ' + num(head.x + 7) +
      ' ' + num(head.y - 0.5) + " C" + num(head.x + 4) + ' ' + num(head.y - 4.5) + ' ' +
      num(head.x - 4) + ' ' + num(head.y - 4.5) + ' ' + num(head.x - 7) + ' ' + num(head.y - 0.5) +
      " Z";
  // Converting the tilt to degrees with the same 1.4 factor turns the scarf about the head centre
  // in step with rotated(), since both are clockwise for positive angles in y-down space.
  d.add(el("path", {{"d", scarf}, {"fill", colour::red}, {"stroke", colour::ink}, {"stroke-width", 0.5},
                    {"transform", "rotate(" + num(tilt / deg * 1.4) + ' ' + num(head.x) + ' ' +
                                      num(head.y) + ")"}}));
  // Three dots sit at i = -1, 0, 1. The outer two are 0.9 lower so they follow the scarf's curve.
  for (int i = -1; i <= 1; ++i) {
    d.add(el("circle", {{"cx", head.x + i * 3.2}, {"cy", head.y - 5.6 + std::fabs(i) * 0.9},
                        {"r", 0.8}, {"fill", colour::yellow}}));
  }
  return d.str();
}

}  // namespace velastro::art
