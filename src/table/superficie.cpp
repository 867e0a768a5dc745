#include "table/controlli.h"

namespace velastro {

void Superficie::scrivi(std::string_view t) {
    // Advance by the printed characters (UTF-8 continuation bytes do not count).
    int caratteri = 0;
    for (unsigned char c : t) caratteri += (c & 0xC0) != 0x80;
    OpDisegno op{OpDisegno::Scritta, CurrentX, CurrentY, 0, 0, ForeColor, FontSize, std::string(t), {}};
    if (!FontTransparent) {
        // An opaque print covers at least its characters' cells, one line high.
        op.opaca = true;
        op.sfondo = BackColor;
        op.x2 = CurrentX + caratteri * larghezza_carattere(FontSize);
        op.y2 = CurrentY + altezza_riga(FontSize);
    }
    aggiungi(std::move(op));
    CurrentX += caratteri * larghezza_carattere(FontSize);
}

void Superficie::a_capo() {
    CurrentX = 0;
    CurrentY += altezza_riga(FontSize);
}

void Superficie::colonna(int c) { CurrentX = c * larghezza_carattere(FontSize); }

}  // namespace velastro
