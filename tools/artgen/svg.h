// Small helpers for writing SVG text by hand: number formatting, element
// builders and a document that keeps its <defs> apart from its drawing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace velastro::art {

// A coordinate or length written with at most two decimals and no trailing
// zeros, so the files stay small and diff cleanly between builds.
std::string num(double v);

// One attribute of an element: name and already formatted value.
struct Attr {
  std::string_view name;
  std::string value;
  Attr(std::string_view n, std::string v) : name(n), value(std::move(v)) {}
  Attr(std::string_view n, const char* v) : name(n), value(v) {}
  Attr(std::string_view n, double v) : name(n), value(num(v)) {}
  Attr(std::string_view n, int v) : name(n), value(std::to_string(v)) {}
};

using Attrs = std::initializer_list<Attr>;

// <name a="..." .../> or, with content, <name ...>content</name>.
std::string el(std::string_view name, Attrs attrs, std::string_view content = {});

// Escapes the characters that may not appear raw in SVG text content.
std::string escapeText(std::string_view text);

// A translate/rotate/scale transform string, leaving out identity parts.
std::string tf(double x, double y, double rotateDeg = 0.0, double scale = 1.0);

// Points list for a polygon or polyline.
std::string points(std::initializer_list<std::pair<double, double>> pts);

// A <use> of a definition by id, placed with tf().
std::string use(std::string_view id, double x, double y, double rotateDeg = 0.0,
                double scale = 1.0);

// An SVG document of natural size w x h (also the viewBox).
class Document {
 public:
  Document(double w, double h) : w_(w), h_(h) {}
  void def(std::string_view text) { defs_ += text; }
  void add(std::string_view text) { body_ += text; }
  std::string str() const;
  double width() const { return w_; }
  double height() const { return h_; }
  const std::string& defs() const { return defs_; }
  const std::string& body() const { return body_; }

 private:
  double w_;
  double h_;
  std::string defs_;
  std::string body_;
};

}  // namespace velastro::art
