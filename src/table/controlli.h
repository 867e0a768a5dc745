#pragma once
// The controls of the table window as plain data. The game moves, shows and hides them by
// writing fields; a driver mirrors them on screen (or not at all, headless). Positions and sizes
// are in table units: an 800 x 600 space, origin top left. Colours are 0xBBGGRR values.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velastro {

class Tavolo;

inline constexpr double PARCHEGGIO = 2500;  // a picture out of play lies at (2500, 2500)
inline constexpr double PX = 1.6;           // screen pixels per table unit at the design size

// Colours, blue in the high byte and red in the low byte.
namespace colore {
inline constexpr uint32_t TAVOLO = 0x003500;
inline constexpr uint32_t BIANCO = 0xFFFFFF;
inline constexpr uint32_t NERO = 0x000000;
inline constexpr uint32_t BLU = 0xFF0000;
inline constexpr uint32_t ROSSO = 0x0000FF;
inline constexpr uint32_t GIALLO = 0x00FFFF;
inline constexpr uint32_t VERDE = 0x00C000;
inline constexpr uint32_t ARGENTO = 0xC0C0C0;
inline constexpr uint32_t GRIGIO_CHIARO = 0xE0E0E0;
inline constexpr uint32_t GIALLO_CHIARO = 0xC0FFFF;
inline constexpr uint32_t ROSSO_SCURO = 0x0000C0;
}  // namespace colore

// Which picture a control shows or a paint operation pastes.
struct Immagine {
    enum Tipo : uint8_t {
        Nessuna, Carta, CartaO, DorsoV, DorsoO, Cornice, CorniceAbbinamenti, CorniceScore, DateTime,
        Testo, Tabella, OK, Ondrina, Icona
    };
    Tipo tipo = Nessuna;
    int indice = 0;  // card code for Carta/CartaO, frame 1..13 for Ondrina
    bool operator==(const Immagine&) const = default;
};

struct Controllo {
    std::string nome;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool Enabled = true;
    int z = 0;  // stacking order: higher is in front
};

struct Picture : Controllo {
    Immagine img;
    std::string Tag;
    bool incorniciata = false;  // the thin selection border of the talon exchange
    int indice = 0;             // index in its control array
};

struct TextBox : Controllo {
    std::string Text;
    uint32_t BackColor = colore::BIANCO;
    uint32_t ForeColor = colore::NERO;
    double FontSize = 9.6;
    bool multiline = false;
    bool centrato = false;
    bool sola_lettura = true;
    int MaxLength = 0;  // 0: no limit
    int indice = 0;
    std::function<void()> cambiato;  // the change notice
    void imposta(const std::string& t) {
        if (t == Text) return;
        Text = t;
        if (cambiato) cambiato();
    }
};

struct ListBox : Controllo {
    std::vector<std::string> voci;
    int ListIndex = 0;
};

struct Label : Controllo {
    std::string Caption;
};

struct Button : Controllo {
    std::string Caption;
    std::string ToolTip;
};

// One operation of the table's persistent drawing.
struct OpDisegno {
    enum Tipo : uint8_t { Riempi, Riquadro, Linea, Scritta, Incolla };
    Tipo tipo = Riempi;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Incolla: x2, y2 are width and height (negative width mirrors)
    uint32_t colore = 0;
    double dimensione = 8;                  // type size in points
    std::string testo;
    Immagine img;
    // Scritta printed opaque: its box (x1, y1)-(x2, y2) is first filled with `sfondo`, so that it
    // covers what was printed there before.
    bool opaca = false;
    uint32_t sfondo = 0;
};

// The table's drawing surface: a display list of what was painted since the last clear.
struct Superficie {
    std::vector<OpDisegno> ops;
    uint64_t versione = 0;  // bumped at every change, so a renderer can tell what to redraw
    double CurrentX = 0, CurrentY = 0;
    uint32_t ForeColor = colore::BIANCO;
    double FontSize = 8;
    // False: text is printed opaque, on BackColor (the table's colour), hiding what lay beneath.
    bool FontTransparent = true;
    uint32_t BackColor = colore::TAVOLO;

    void pulisci() { ops.clear(); ++versione; }
    void aggiungi(OpDisegno op) { ops.push_back(std::move(op)); ++versione; }
    void riempi(double x1, double y1, double x2, double y2, uint32_t c) {
        aggiungi({OpDisegno::Riempi, x1, y1, x2, y2, c, 0, {}, {}});
    }
    void riquadro(double x1, double y1, double x2, double y2, uint32_t c) {
        aggiungi({OpDisegno::Riquadro, x1, y1, x2, y2, c, 0, {}, {}});
    }
    void linea(double x1, double y1, double x2, double y2, uint32_t c) {
        aggiungi({OpDisegno::Linea, x1, y1, x2, y2, c, 0, {}, {}});
    }
    void incolla(Immagine img, double x, double y, double w, double h) {
        aggiungi({OpDisegno::Incolla, x, y, w, h, 0, 0, {}, img});
    }
    // Prints text at the pen position in the current colour and size (opaque when
    // FontTransparent is false); the pen moves right.
    void scrivi(std::string_view t);
    // Ends a printed line: the pen goes back to x = 0, one line down.
    void a_capo();
    // Moves the pen to a text column, as a tab stop counted in average character widths.
    void colonna(int c);
    static double larghezza_carattere(double punti) { return punti * 0.5; }
    static double altezza_riga(double punti) { return punti * 1.25; }
};

struct Timer {
    std::string nome;
    int Interval = 0;   // ms
    bool Enabled = false;
    double scadenza = 0;  // when it next fires, on the driver's clock
    void (Tavolo::*tick)() = nullptr;
};

struct VoceMenu {
    std::string nome;
    int indice = 0;  // index within an item array (0 when not in an array)
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    std::vector<VoceMenu*> figli;
    // An item added beside the game's own menus (a comfort): the stand-in persons of the
    // headless driver leave it alone, so their choices stay those they always were.
    bool estensione = false;
    bool separatore_prima = false;  // a separator line above it in its menu
};

// The keys the table answers to.
enum class Tasto { Spazio, Invio };

}  // namespace velastro
