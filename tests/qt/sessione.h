#pragma once
// One game in the table window on the offscreen platform: a settings file in a private folder,
// the window at a known size, and a script that acts like the person whenever the game waits for
// the person, through the window's own mouse, keyboard and menu events.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/driver_qt.h"
#include "platform/qt/finestra.h"
#include "platform/qt/scena.h"
#include "platform/qt/vista.h"
#include "settings/settings_file.h"
#include "sound/audio.h"
#include "table/tavolo.h"

#include <unistd.h>

namespace velastro::prova {

namespace fs = std::filesystem;

class CartellaTemporanea {
public:
    CartellaTemporanea() {
        std::string modello = (fs::temp_directory_path() / "velastro-finestra-XXXXXX").string();
        if (::mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        p_ = modello;
    }
    ~CartellaTemporanea() {
        std::error_code ec;
        fs::remove_all(p_, ec);
    }
    const fs::path& percorso() const { return p_; }

private:
    fs::path p_;
};

class RegistroInMemoria final : public Registro {
public:
    void scrivi(const Evento& e) override { righe.push_back(e.riga()); }
    bool contiene(const std::string& pezzo) const {
        for (const auto& r : righe)
            if (r.find(pezzo) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> righe;
};

// Speed "Alta", every option as a fresh installation has it.
inline DatiImpostazioni impostazioni_di_prova() {
    DatiImpostazioni d = impostazioni_predefinite();
    d.Velocita = 3;
    return d;
}

class Sessione {
public:
    // `velocita_orologio`: how much faster than real time the game's clock runs.
    explicit Sessione(const DatiImpostazioni& dati = impostazioni_di_prova(), double velocita_orologio = 10.0) {
        file = cartella.percorso() / "config.qvz";
        std::string errore;
        if (!Set_Write(file, dati, &errore)) throw std::runtime_error(errore);
        t.file_impostazioni = file;
        t.cartella_risorse = cartella.percorso();  // no artwork: the window draws placeholders
        t.audio = &audio;
        t.registro = &log;
        finestra = std::make_unique<FinestraTavolo>(t, cartella.percorso() / "images");
        driver = std::make_unique<DriverQt>(t, *finestra, velocita_orologio);
        t.driver = driver.get();
        driver->messaggio_aperto = [this](QMessageBox& box) {
            messaggi.push_back(box.text().toStdString());
            box.button(QMessageBox::Ok)->click();
        };
        finestra->setFixedSize(1280, 860);
    }

    // Runs the game until it quits; `copione` is asked at each pump of a wait for the person and
    // returns true when it acted. True when the game quit, false when the script gave up.
    bool gioca(std::function<bool(Attesa)> copione, double limite_secondi = 60) {
        QElapsedTimer cronometro;
        cronometro.start();
        driver->sostituto = [&, copione](Attesa a) {
            if (cronometro.elapsed() > limite_secondi * 1000)
                throw std::runtime_error(std::string("the script did not finish; waiting for ") + nome_attesa(a));
            return copione(a);
        };
        bool uscito = false;
        try {
            t.Form_Load();
            finestra->show();
            t.Form_Activate();
        } catch (const Uscita&) {
            uscito = true;
        }
        driver->sostituto = nullptr;
        return uscito;
    }

    VistaTavolo& vista() { return finestra->vista(); }
    ScenaTavolo& scena() { return finestra->scena(); }

    // Where a point of a control (fractions of its width and height) lies in the view.
    QPoint punto(const Controllo& c, double fx = 0.5, double fy = 0.5) {
        return vista().mapFromScene(QPointF(c.Left + c.Width * fx, c.Top + c.Height * fy));
    }
    void clic(const Controllo& c, double fx = 0.5, double fy = 0.5, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(vista().viewport(), b, {}, punto(c, fx, fy));
    }
    void menu(const std::string& nome, int indice = 0) {
        QAction* a = finestra->azione(nome, indice);
        if (!a) throw std::runtime_error("no menu item " + nome);
        a->trigger();
    }
    // Hands every input recorded so far to the game and mirrors the result.
    void consegna() {
        while (finestra->esegui_azione()) {
        }
        finestra->sincronizza();
    }

    CartellaTemporanea cartella;
    fs::path file;
    Tavolo t;
    AudioMuto audio;
    RegistroInMemoria log;
    std::unique_ptr<FinestraTavolo> finestra;
    std::unique_ptr<DriverQt> driver;
    std::vector<std::string> messaggi;  // the message boxes shown, each answered with OK
};

}  // namespace velastro::prova
