// The picture set of the game, drawn as SVG text. Each function returns one
// complete file; allAssets() lists every file under the name the game loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "svg.h"

namespace velastro::art {

// The four suits of the Italian deck, numbered as in a card's code:
// code = (seme - 1) * 10 + valore.
enum class Seme { Denari = 1, Coppe = 2, Bastoni = 3, Spade = 4 };

// Colours shared by the whole set: a red / yellow / blue / green palette
// on white, in the manner of the traditional printed decks.
namespace colour {
inline constexpr const char* ink = "#1d1a17";
inline constexpr const char* red = "#c4281f";
inline constexpr const char* darkRed = "#7e1410";
inline constexpr const char* yellow = "#f4c430";
inline constexpr const char* blue = "#1f4f9e";
inline constexpr const char* green = "#2d7a34";
inline constexpr const char* skin = "#f6d3b0";
inline constexpr const char* gold = "#e0a526";
inline constexpr const char* wood = "#8a5a2b";
inline constexpr const char* paper = "#fffdf7";
}  // namespace colour

// Gradients and the standard emblem of a suit, for a document's <defs>.
// The emblem's id is emblemId(seme); its natural size is about 20 x 30 at
// scale 1 (coin radius 10, cup 17 x 24, baton 28 long, sword 30 long),
// centred on the origin, blade or club pointing up.
std::string emblemDefs(Seme seme);
// Gradients and all four emblems, for documents that show every suit.
std::string allEmblemDefs();
// Only the emblem's <g>, for a document that already has the gradients.
std::string emblemShape(Seme seme);
std::string_view emblemId(Seme seme);

// A club or sword of the given length, as a <g> (with the id if given);
// girth scales the club's thickness.
std::string batonShape(double length, std::string_view id = {}, double girth = 1.0);
std::string swordShape(double length, double bend, std::string_view id = {});
// A pointed green leaf with its stalk at (x, y), pointing along angleDeg
// (0 = up).
std::string leaf(double x, double y, double angleDeg, double length, double width,
                 const char* fill);

// Card faces (code 1..40), portrait 68 x 123 and landscape 123 x 68.
std::string cardFace(int code);
std::string cardFaceLandscape(int code);
// Card backs, portrait and landscape.
std::string cardBack();
std::string cardBackLandscape();

// Panels of the table.
std::string frameMessage();
std::string framePairings();
std::string frameDateTime();
std::string frameScore();
std::string titlePlate();
std::string callingTable();
std::string okButton();

// One frame (1..13) of the little dancer.
std::string dancerFrame(int frame);
inline constexpr int kDancerFrames = 13;

// The application icon, 256 x 256.
std::string appIcon();

struct Asset {
  std::string name;
  std::string svg;
};

// Every picture the game loads, with its file name.
std::vector<Asset> allAssets();

// Wraps a portrait drawing of size w x h into a landscape document of size
// h x w, turned a quarter clockwise.
std::string landscapeOf(const Document& portrait);

}  // namespace velastro::art
