/*
 * Collects every picture the game loads, each paired with the file name it is saved under. The
 * list runs in a fixed order: forty portrait faces, forty landscape faces, the two backs, the
 * table panels, the dancer frames and the icon. Every drawing is built fresh on each call from the
 * functions declared in art.h.
 */
#include <cstdio>

#include "art.h"

namespace velastro::art {
namespace {

// Joins a stem and a two-digit, zero-padded number, so ("carta", 7) gives "carta_07.svg" and
// ("ondrina", 13) gives "ondrina_13.svg"; snprintf cuts off anything past the 32-byte buffer.
std::string numbered(const char* stem, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s_%02d.svg", stem, n);
  return buf;
}

}  // namespace

std::vector<Asset> allAssets() {
  std::vector<Asset> out;
  for (int code = 1; code <= 40; ++code) out.push_back({numbered("carta", code), cardFace(code)});
  for (int code = 1; code <= 40; ++code) {
    out.push_back({numbered("cartao", code), cardFaceLandscape(code)});
  }
  out.push_back({"dorsov.svg", cardBack()});
  out.push_back({"dorsoo.svg", cardBackLandscape()});
  out.push_back({"cornice.svg", frameMessage()});
  out.push_back({"cornice_abbinamenti.svg", framePairings()});
  out.push_back({"datetime.svg", frameDateTime()});
  out.push_back({"testo.svg", titlePlate()});
  out.push_back({"cornice_score.svg", frameScore()});
  out.push_back({"tabella.svg", callingTable()});
  out.push_back({"ok.svg", okButton()});
  for (int f = 1; f <= kDancerFrames; ++f) out.push_back({numbered("ondrina", f), dancerFrame(f)});
  out.push_back({"velastro.svg", appIcon()});
  return out;
}

}  // namespace velastro::art
