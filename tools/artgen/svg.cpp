/*
 * Builds SVG markup as plain strings. num formats every number written. el, tf, points and use
 * assemble element and attribute text from it. Document::str wraps the collected defs and body
 * text in the root svg element. el writes attribute values exactly as given; only escapeText
 * replaces the characters &, <, > and ".
 */
#include "svg.h"

#include <cmath>
#include <cstdio>

namespace velastro::art {

std::string num(double v) {
  // Rounds to hundredths before printing, so 3.14159 becomes 3.14 and 2.499 becomes 2.5.
  double r = std::round(v * 100.0) / 100.0;
  // The test is also true for -0.0, and assigning positive zero makes snprintf print "0.00" rather
  // than "-0.00".
  if (r == 0.0) r = 0.0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  std::string s(buf);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string el(std::string_view name, Attrs attrs, std::string_view content) {
  std::string out = "<";
  out += name;
  for (const Attr& a : attrs) {
    out += ' ';
    out += a.name;
    out += "=\"";
    out += a.value;
    out += '"';
  }
  // Empty content gives a self-closing tag, so an element cannot be written with an empty body.
  if (content.empty()) {
    out += "/>";
  } else {
    out += '>';
    out += content;
    out += "</";
    out += name;
    out += '>';
  }
  return out;
}

std::string escapeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string tf(double x, double y, double rotateDeg, double scale) {
  std::string out;
  // Each part is omitted when it is the identity, and parts join in the order translate, rotate,
  // scale. For example, tf(10, 0, 0, 1) gives "translate(10 0)", and tf(0, 0) gives "".
  if (x != 0.0 || y != 0.0) out += "translate(" + num(x) + ' ' + num(y) + ')';
  if (rotateDeg != 0.0) {
    if (!out.empty()) out += ' ';
    out += "rotate(" + num(rotateDeg) + ')';
  }
  if (scale != 1.0) {
    if (!out.empty()) out += ' ';
    out += "scale(" + num(scale) + ')';
  }
  return out;
}

std::string points(std::initializer_list<std::pair<double, double>> pts) {
  std::string out;
  for (const auto& [x, y] : pts) {
    if (!out.empty()) out += ' ';
    out += num(x) + ',' + num(y);
  }
  return out;
}

std::string use(std::string_view id, double x, double y, double rotateDeg, double scale) {
  std::string out = "<use xlink:href=\"#";
  out += id;
  out += '"';
  std::string t = tf(x, y, rotateDeg, scale);
  // With an identity placement tf returns "", and the transform attribute is left out entirely.
  if (!t.empty()) out += " transform=\"" + t + '"';
  out += "/>";
  return out;
}

std::string Document::str() const {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                    num(w_) + "\" height=\"" + num(h_) + "\" viewBox=\"0 0 " + num(w_) + ' ' +
                    num(h_) + "\">\n";
  if (!defs_.empty()) out += "<defs>" + defs_ + "</defs>\n";
  out += body_;
  out += "\n</svg>\n";
  return out;
}

}  // namespace velastro::art
