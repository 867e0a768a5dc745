// velastro_artgen <output folder>
// Writes every picture of the game as an SVG file into the folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "art.h"

namespace fs = std::filesystem;

namespace {

// Writes through a temporary file and renames it over the target, so a
// failed or interrupted run never leaves a half-written picture behind.
bool writeFile(const fs::path& target, const std::string& text) {
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      std::fprintf(stderr, "velastro_artgen: cannot open %s for writing\n", tmp.string().c_str());
      return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      std::fprintf(stderr, "velastro_artgen: error writing %s\n", tmp.string().c_str());
      std::error_code ignored;
      fs::remove(tmp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    std::fprintf(stderr, "velastro_artgen: cannot replace %s: %s\n", target.string().c_str(),
                 ec.message().c_str());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: velastro_artgen <output folder>\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    std::fprintf(stderr, "velastro_artgen: cannot create folder %s: %s\n", dir.string().c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return 1;
  }
  try {
    int written = 0;
    for (const auto& asset : velastro::art::allAssets()) {
      if (!writeFile(dir / asset.name, asset.svg)) return 1;
      ++written;
    }
    std::printf("velastro_artgen: %d pictures written to %s\n", written, dir.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velastro_artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
