// The pace of a hand in the window, in real time: how long the person watches one hand, from the
// deal to the end-of-hand choice, at "Alta", at "Rapida", and at "Rapida" hurried with Space at
// every pause. The person's own decisions take no time here (the automatic player answers at
// once), so what is measured is the game's waiting: its pauses and its card movements.
//
//   velastro_ritmo [HANDS]     (Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise)
//
// Each hand is a fixed deal replayed from the settings file, the same for every pace.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>

#include "platform/headless/headless.h"
#include "platform/qt/driver_qt.h"
#include "platform/qt/finestra.h"
#include "platform/qt/vista.h"
#include "settings/settings_file.h"
#include "table/tavolo.h"

#include <unistd.h>

using namespace velastro;
namespace fs = std::filesystem;

namespace {

struct Ritmo {
    const char* nome;
    bool rapida;
    bool spazio;
};

struct Misura {
    double mano_s = 0;     // from the deal to the end-of-hand choice
    double pause_s = 0;    // of which in paced waits
    int pause = 0;
};

class Registro final : public velastro::Registro {
public:
    void scrivi(const Evento& e) override {
        if (e.riga().rfind("{\"ev\":\"deal\"", 0) == 0 && quando_deal) quando_deal();
    }
    std::function<void()> quando_deal;
};

Misura gioca(const std::vector<int>& mazzo, const Ritmo& r) {
    std::string modello = (fs::temp_directory_path() / "velastro-ritmo-XXXXXX").string();
    const fs::path dir = ::mkdtemp(modello.data());
    DatiImpostazioni d = impostazioni_predefinite();
    d.Velocita = 3;
    for (int i = 1; i <= NUM_CARTE; ++i) d.Mazzo[static_cast<size_t>(i)] = static_cast<int16_t>(mazzo[static_cast<size_t>(i - 1)]);
    d.Cartaro = 3;
    Set_Write(dir / "config.qvz", d);
    if (r.rapida) std::ofstream(dir / "velastro.ini") << "velocita_rapida=si\n";

    Misura m;
    {
        Tavolo t;
        AudioMuto audio;
        Registro registro;
        t.audio = &audio;
        t.registro = &registro;
        t.file_impostazioni = dir / "config.qvz";
        if (const char* arte = std::getenv("VELASTRO_ASSETS")) t.cartella_risorse = arte;
        FinestraTavolo f(t, t.cartella_risorse / "images");
        DriverQt driver(t, f, 1.0);
        t.driver = &driver;
        f.setFixedSize(1280, 1024);

        std::string errore;
        std::unique_ptr<Persona> persona = persona_da_copione(*leggi_copione("menu menu_replay\n", &errore),
                                                              persona_automatica());
        QElapsedTimer orologio;
        orologio.start();
        double inizio = -1, fine = -1, ultimo = 0, in_pausa = 0;
        double scadenza = -1;
        registro.quando_deal = [&] {
            if (inizio < 0) inizio = static_cast<double>(orologio.nsecsElapsed()) / 1e6;
        };
        QTimer dito;  // also notes the time spent in paced waits
        QObject::connect(&dito, &QTimer::timeout, [&] {
            const double ora = static_cast<double>(orologio.nsecsElapsed()) / 1e6;
            if (inizio >= 0 && fine < 0 && t.Timer2.Enabled) in_pausa += ora - ultimo;
            ultimo = ora;
            if (t.Timer2.Enabled && t.Timer2.scadenza != scadenza) {
                scadenza = t.Timer2.scadenza;
                if (inizio >= 0 && fine < 0) ++m.pause;
                if (r.spazio) QTest::keyClick(f.vista().viewport(), Qt::Key_Space);
            }
        });
        dito.start(1);
        driver.sostituto = [&](Attesa a) {
            if (a == Attesa::SceltaFineMano) {
                if (fine < 0) fine = static_cast<double>(orologio.nsecsElapsed()) / 1e6;
                t.menu_quit_Click();
            }
            return persona->agisci(t, a);
        };
        try {
            t.Form_Load();
            f.show();
            t.Form_Activate();
        } catch (const Uscita&) {
        }
        m.mano_s = (fine - inizio) / 1000;
        m.pause_s = in_pausa / 1000;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int mani = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const Ritmo ritmi[] = {{"Alta", false, false}, {"Rapida", true, false}, {"Rapida + Spazio", true, true}};
    std::printf("%-6s %-16s %10s %12s %8s\n", "deal", "pace", "hand (s)", "pauses (s)", "pauses");
    std::vector<std::vector<double>> totali(3);
    for (int k = 0; k < mani; ++k) {
        std::vector<int> mazzo(NUM_CARTE);
        std::iota(mazzo.begin(), mazzo.end(), 1);
        std::shuffle(mazzo.begin(), mazzo.end(), std::mt19937(static_cast<unsigned>(k + 1)));
        for (size_t i = 0; i < 3; ++i) {
            const Misura m = gioca(mazzo, ritmi[i]);
            totali[i].push_back(m.mano_s);
            std::printf("%-6d %-16s %10.1f %12.1f %8d\n", k + 1, ritmi[i].nome, m.mano_s, m.pause_s, m.pause);
            std::fflush(stdout);
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        const auto& v = totali[i];
        std::printf("mean   %-16s %10.1f s a hand\n", ritmi[i].nome, std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()));
    }
    return 0;
}
