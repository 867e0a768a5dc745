// Writes the game's sound files: the effects wave and the tune.
//   velastro_soundgen <complessivo.wav> <lunaspina.mid>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "effetti.h"
#include "formati.h"
#include "musica.h"
#include "sintesi.h"

namespace {

// Writes to the path plus ".tmp" and renames that over the target. It reports on stderr and
// returns false on failure. A failed directory creation is not reported here; it shows up as the
// write failing.
bool scrivi(const std::filesystem::path& percorso, const std::vector<std::uint8_t>& byte) {
    std::error_code ec;
    if (percorso.has_parent_path()) std::filesystem::create_directories(percorso.parent_path(), ec);
    // Write beside the target and rename, so a build never leaves half a file behind.
    auto provvisorio = percorso;
    provvisorio += ".tmp";
    {
        std::ofstream out(provvisorio, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(byte.data()), static_cast<std::streamsize>(byte.size()));
        // A failed open or write leaves the stream failed, so this one check reports all of them.
        if (!out.flush()) {
            std::fprintf(stderr, "velastro_soundgen: cannot write %s\n", provvisorio.string().c_str());
            return false;
        }
    }
    std::filesystem::rename(provvisorio, percorso, ec);
    if (ec) {
        std::fprintf(stderr, "velastro_soundgen: cannot write %s: %s\n", percorso.string().c_str(),
                     ec.message().c_str());
        std::filesystem::remove(provvisorio, ec);
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 on bad usage, 1 on any failure, 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velastro_soundgen <effects.wav> <tune.mid>\n");
        return 2;
    }
    try {
        using namespace velastro::soundgen;
        // Because of &&, the tune is not composed or written if the wave cannot be written.
        const bool ok = scrivi(argv[1], codifica_wav(sintetizza_effetti(), kFrequenza)) &&
                        scrivi(argv[2], codifica_smf(componi_lunaspina()));
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velastro_soundgen: %s\n", e.what());
        return 1;
    }
}
