#pragma once
// The table window: title, menu bar built from the game's menu items, and the view on the table.
// Everything the person does in it is recorded in the input queue; the driver hands it to the
// game while the game waits.
#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/coda_azioni.h"

class QAction;
class QMenu;

namespace velastro {

class Immagini;
class ScenaTavolo;
class Tavolo;
class VistaTavolo;
struct VoceMenu;

inline constexpr const char* TITOLO_FINESTRA = "Zefiranto - Velastro (Quintorva)";

// False when a screen of `larghezza_px` pixels at `dpi` logical dots per inch is narrower than
// the table needs: 15360 twentieths of a point (1024 pixels at 96 dots per inch).
bool schermo_adatto(int larghezza_px, double dpi);

class FinestraTavolo final : public QMainWindow {
    Q_OBJECT
public:
    FinestraTavolo(Tavolo& t, const std::filesystem::path& cartella_immagini);
    ~FinestraTavolo() override;

    // Shows the window maximized over the screen's available area. It has no maximize button;
    // its size is left to the window manager (a size pinned while the manager is still
    // maximizing would leave the window larger than the screen).
    void mostra();
    // Copies every control and menu item of the game into the window.
    void sincronizza();
    // Hands the oldest recorded input to the game; false when there was none.
    bool esegui_azione();
    CodaAzioni& coda() { return coda_; }

    ScenaTavolo& scena() { return *scena_; }
    VistaTavolo& vista() { return *vista_; }
    Immagini& immagini() { return *immagini_; }
    // The action that shows a menu item (a submenu's own action for an item with children).
    QAction* azione(const std::string& nome, int indice = 0) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void crea_menu();
    void riempi_menu(QMenu* menu, const VoceMenu& voce);
    void collega_foglia(QAction* a, VoceMenu& v);

    Tavolo& t_;
    CodaAzioni coda_;
    std::unique_ptr<Immagini> immagini_;
    ScenaTavolo* scena_;
    VistaTavolo* vista_;
    struct Voce {
        VoceMenu* voce;
        QAction* azione;
    };
    std::vector<Voce> voci_;
};

}  // namespace velastro
