#pragma once
// What both fuzz targets share: stopping loudly on a broken expectation, and a scratch folder
// (in memory where the system offers it) removed when the fuzzer exits.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace velastro::fuzz {

// The target's name, for the messages and the scratch folder; each target defines it.
extern const char* const NOME;

[[noreturn]] inline void guasto(const std::string& cosa) {
    std::fprintf(stderr, "%s: %s\n", NOME, cosa.c_str());
    std::abort();
}

inline void verifica(bool ok, const char* cosa) {
    if (!ok) guasto(cosa);
}

inline const std::filesystem::path& cartella() {
    namespace fs = std::filesystem;
    // Never destroyed: the exit handler that removes the folder still needs its name.
    static const fs::path* const c = [] {
        std::error_code ec;
        fs::path base = "/dev/shm";
        if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path();
        std::string m = (base / ("velastro-" + std::string(NOME) + "-XXXXXX")).string();
        if (!mkdtemp(m.data())) guasto("cannot make a scratch folder");
        const fs::path* p = new fs::path(m);
        std::atexit([] {
            std::error_code e;
            fs::remove_all(cartella(), e);
        });
        return p;
    }();
    return *c;
}

}  // namespace velastro::fuzz
