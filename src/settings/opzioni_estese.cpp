// The second settings file: the options beyond those config.qvz has lines for.
//
//   velocita_rapida=si|no     the speed "Rapida" (config.qvz then says "Alta")
//   affretta_col_clic=si|no   a click on the bare table hurries the game as the key Space does
//
// A key that is missing or holds something else gives the option's default (no). The file is
// written only when one of these options changes, so a game played with the game's own options
// never creates it; keys of other versions are kept.
#include <cstdio>

#include "settings/file_chiavi.h"
#include "settings/settings_file.h"
#include "table/tavolo.h"

namespace velastro {

std::filesystem::path Tavolo::file_opzioni() const { return percorso_opzioni(file_impostazioni); }

void Tavolo::leggi_opzioni_estese() {
    const FileChiavi f = FileChiavi::leggi(file_opzioni());
    velocita_rapida = f.si_no("velocita_rapida").value_or(false);
    affretta_col_clic = f.si_no("affretta_col_clic").value_or(false);
}

void Tavolo::scrivi_opzioni_estese() {
    // Read again first: whatever another version wrote there since start-up stays.
    FileChiavi f = FileChiavi::leggi(file_opzioni());
    f.imposta_si_no("velocita_rapida", velocita_rapida);
    f.imposta_si_no("affretta_col_clic", affretta_col_clic);
    std::string errore;
    if (!f.scrivi(file_opzioni(), &errore, impostazioni_durevoli)) {
        if (errore != errore_opzioni) std::fprintf(stderr, "velastro: %s\n", errore.c_str());
        errore_opzioni = errore;
    } else {
        errore_opzioni.clear();
    }
}

void Tavolo::affretta_col_clic_Click() {
    affretta_col_clic = !affretta_col_clic;
    voce("affretta_col_clic")->Checked = affretta_col_clic;
    scrivi_opzioni_estese();
}

}  // namespace velastro
