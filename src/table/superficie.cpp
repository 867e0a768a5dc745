#include "table/controlli.h"

namespace velastro {

void Superficie::scrivi(std::string_view t) {
    ops.push_back({OpDisegno::Scritta, CurrentX, CurrentY, 0, 0, ForeColor, FontSize, std::string(t), {}});
    ++versione;
    // Advance by the printed characters (UTF-8 continuation bytes do not count).
    int caratteri = 0;
    for (unsigned char c : t) caratteri += (c & 0xC0) != 0x80;
    CurrentX += caratteri * larghezza_carattere(FontSize);
}

void Superficie::a_capo() {
    CurrentX = 0;
    CurrentY += altezza_riga(FontSize);
}

void Superficie::colonna(int c) { CurrentX = c * larghezza_carattere(FontSize); }

}  // namespace velastro
