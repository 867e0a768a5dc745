// The program: the table window, or with --headless the game without a window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/headless_main.h"

#ifdef VELASTRO_HAVE_QT
namespace velastro {
// Declared only in builds with Qt, the only builds in which it is called.
int window_main(int argc, char** argv);
}
#endif

namespace {
// Prints to standard output, since it is the answer to --help.
void uso() {
    std::puts(
        "Usage: velastro [--settings PATH]\n"
        "       velastro --headless [--settings PATH] [--seed N] [--hands N] [--script PATH]\n"
        "                           [--human auto|random|none] [--log PATH]\n"
        "       velastro --help | --version\n"
        "\n"
        "Without --headless the card table opens in a window. With --headless the game is played\n"
        "without a window and its events are written as JSON Lines (to --log or standard output).");
}
}  // namespace

int main(int argc, char** argv) {
    // The program's own name is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    // --help and --version are checked first, anywhere in the list, so they win over --headless
    // and over any bad argument.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            uso();
            return 0;
        }
        if (a == "--version") {
            std::printf("velastro %s\n", VELASTRO_VERSION);
            return 0;
        }
    }
    for (const std::string& a : args)
        if (a == "--headless") return velastro::headless_main(args);
#ifdef VELASTRO_HAVE_QT
    // The window gets the untouched argc and argv.
    return velastro::window_main(argc, argv);
#else
    std::fprintf(stderr, "velastro: this build has no window; use --headless\n");
    // Exits with 2, the same status a bad argument gives in a headless run.
    return 2;
#endif
}
