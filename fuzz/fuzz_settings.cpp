// The settings file as anybody may leave it: the input is written as config.qvz and read.
// Whatever the bytes, every value read is in its range and every name is one the file can
// keep; what is read then writes and reads back identically, without a warning, and the file
// written is 50 lines ended by CR LF.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "comune.h"
#include "settings/settings_file.h"

using namespace velastro;
namespace fs = std::filesystem;

namespace velastro::fuzz {
const char* const NOME = "fuzz-settings";
}

namespace {

using velastro::fuzz::cartella;
using velastro::fuzz::guasto;
using velastro::fuzz::verifica;

std::string contenuto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void valori_validi(const DatiImpostazioni& d, const EsitoLettura& e) {
    verifica(d.Velocita >= 1 && d.Velocita <= 3, "Velocita out of 1..3");
    verifica(d.Fruscio == 0 || d.Fruscio == 1, "Fruscio out of 0..1");
    verifica(d.Musica == 0 || d.Musica == 1, "Musica out of 0..1");
    verifica(d.Help_In_Linea == 1 || d.Help_In_Linea == 2, "Help_In_Linea out of 1..2");
    verifica(d.Opzione_Solo == 1 || d.Opzione_Solo == 2, "Opzione_Solo out of 1..2");
    verifica(d.Opzione_Solissimo == 1 || d.Opzione_Solissimo == 2, "Opzione_Solissimo out of 1..2");
    verifica(d.Nome_Giocatore[0].empty(), "Nome_Giocatore[0] written");
    for (int g = 1; g <= 3; ++g) verifica(nome_valido(d.Nome_Giocatore[g]), "a name read is not valid");
    verifica(d.Mazzo[0] == 0, "Mazzo[0] written");
    std::array<bool, 41> visto{};
    bool completo = true;
    for (int k = 1; k <= 40; ++k) {
        verifica(d.Mazzo[k] >= 0 && d.Mazzo[k] <= 40, "Mazzo value out of 0..40");
        if (d.Mazzo[k] == 0 || visto[d.Mazzo[k]]) completo = false;
        visto[d.Mazzo[k]] = true;
    }
    verifica(d.Cartaro >= 0 && d.Cartaro <= 3, "Cartaro out of 0..3");
    verifica(e.Mano_Salvata == (d.Mazzo[1] != 0), "Mano_Salvata differs from Mazzo[1]");
    verifica(e.mazzo_completo == completo, "mazzo_completo differs from the deck read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const fs::path file = cartella() / "config.qvz";
    const fs::path copia = cartella() / "copia.qvz";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(dati), static_cast<std::streamsize>(dimensione));
        if (!out) guasto("cannot write the input");
    }

    DatiImpostazioni d = impostazioni_predefinite();
    const EsitoLettura letto = Set_Read(file, d);
    verifica(letto.file_trovato, "the input file was not found");
    valori_validi(d, letto);

    std::string errore;
    verifica(Set_Write(copia, d, &errore, false), "Set_Write failed");
    const std::string scritto = contenuto(copia);
    std::size_t righe = 0;
    for (std::size_t i = 0; i < scritto.size(); ++i)
        if (scritto[i] == '\n') {
            verifica(i > 0 && scritto[i - 1] == '\r', "a line not ended by CR LF");
            ++righe;
        }
    verifica(righe == 50 && !scritto.empty() && scritto.back() == '\n', "the file written is not 50 lines");

    // Read back over a state that differs in every deck position, so a skipped line shows.
    DatiImpostazioni r = impostazioni_predefinite();
    r.Velocita = d.Velocita == 1 ? 2 : 1;
    r.Nome_Giocatore = {"", "x", "y", "z"};
    for (int k = 1; k <= 40; ++k) r.Mazzo[k] = static_cast<int16_t>(d.Mazzo[k] == 7 ? 8 : 7);
    r.Cartaro = d.Cartaro == 0 ? 0 : (d.Cartaro % 3) + 1;  // 0 on file keeps the previous dealer
    const EsitoLettura riletto = Set_Read(copia, r);
    verifica(riletto.avvisi.empty(), "reading back the file written gives warnings");
    verifica(r == d, "the values read back differ from those written");
    valori_validi(r, riletto);

    verifica(Set_Write(copia, r, &errore, false), "Set_Write failed the second time");
    verifica(contenuto(copia) == scritto, "writing the values read back gives different bytes");
    return 0;
}
