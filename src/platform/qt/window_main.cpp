// `velastro` without --headless: the card table in a window.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "platform/headless/headless.h"
#include "platform/qt/driver_qt.h"
#include "platform/qt/finestra.h"
#include "platform/qt/vista.h"
#include "settings/settings_file.h"
#include "sound/audio.h"
#include "table/tavolo.h"

namespace velastro {

namespace {

// The assets next to the build when it made them, else the installed ones, else those beside
// the program's own folder.
std::filesystem::path cartella_risorse(const std::filesystem::path& cartella_programma) {
    std::error_code ec;
    for (const char* c : {VELASTRO_BUILD_ASSETS, VELASTRO_INSTALL_ASSETS})
        if (std::filesystem::is_directory(c, ec)) return c;
    return cartella_programma / ".." / "share" / "velastro";
}

long long ns_da_epoca() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The automatic player of the headless driver sitting in the person's chair, taking a moment
// before each move so that the game can be watched (demonstrations, screenshots, measurements).
// With `solo_fino_alla_carta` it stops at the first card the person has to play.
class Automatico {
public:
    Automatico(Tavolo& t, DriverQt& d, bool solo_fino_alla_carta)
        : t_(t), d_(d), persona_(persona_automatica()), solo_fino_alla_carta_(solo_fino_alla_carta) {}
    bool operator()(Attesa a) {
        if (finito_) return false;
        if (solo_fino_alla_carta_ && a == Attesa::Carta) {
            finito_ = true;
            return false;
        }
        const double ora = d_.adesso();
        if (a != attesa_ || inizio_ < 0) {
            attesa_ = a;
            inizio_ = ora;
        }
        if (ora - inizio_ < PAUSA_MS) return false;
        inizio_ = -1;
        return persona_->agisci(t_, a);
    }

private:
    static constexpr double PAUSA_MS = 600;
    Tavolo& t_;
    DriverQt& d_;
    std::unique_ptr<Persona> persona_;
    bool solo_fino_alla_carta_;
    bool finito_ = false;
    Attesa attesa_ = Attesa::Nessuna;
    double inizio_ = -1;
};

}  // namespace

int window_main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velastro"));

    std::optional<std::filesystem::path> impostazioni;
    std::string automatico;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--settings") && i + 1 < args.size()) {
            impostazioni = std::filesystem::path(args[++i].toStdString());
        } else if (a == QLatin1String("--autoplay") && i + 1 < args.size() &&
                   (args[i + 1] == QLatin1String("all") || args[i + 1] == QLatin1String("deal"))) {
            automatico = args[++i].toStdString();  // not in the usage text: for demonstrations
        } else {
            std::fprintf(stderr, "velastro: bad argument: %s\n", a.toLocal8Bit().constData());
            return 2;
        }
    }
    const bool traccia = std::getenv("VELASTRO_TRACE") != nullptr;

    if (QScreen* schermo = QGuiApplication::primaryScreen();
        schermo && !schermo_adatto(schermo->geometry().width(), schermo->logicalDotsPerInchX())) {
        QMessageBox::information(nullptr, QStringLiteral("Velastro"),
                                 QString::fromUtf8("La risoluzione di schermo non è compatibile con questo programma. "
                                                   "Utilizzare una risoluzione maggiore"));
        return 1;
    }

    const std::filesystem::path cartella_programma = QApplication::applicationDirPath().toStdString();
    Tavolo t;
    AudioMuto audio;
    audio.sveglia = &DriverQt::risveglia;
    t.audio = &audio;
    t.file_impostazioni = percorso_impostazioni(impostazioni, cartella_programma);
    t.cartella_risorse = cartella_risorse(cartella_programma);
    t.seme_partita = std::random_device{}();

    FinestraTavolo finestra(t, t.cartella_risorse / "images");
    DriverQt driver(t, finestra);
    t.driver = &driver;
    if (traccia) {
        finestra.vista().primo_disegno = [] { std::fprintf(stderr, "velastro-trace first-frame %lld\n", ns_da_epoca()); };
        driver.inizio_attesa = [](Attesa a) {
            std::fprintf(stderr, "velastro-trace wait %s %lld\n", nome_attesa(a), ns_da_epoca());
        };
    }
    std::optional<Automatico> giocatore;
    if (!automatico.empty()) {
        giocatore.emplace(t, driver, automatico == "deal");
        driver.sostituto = [&giocatore](Attesa a) { return (*giocatore)(a); };
        driver.messaggio_aperto = [](QMessageBox& box) { QTimer::singleShot(1500, &box, &QMessageBox::accept); };
    }

    int stato = 0;
    try {
        t.Form_Load();
        finestra.mostra();
        t.Form_Activate();
    } catch (const Uscita&) {
        stato = 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velastro: %s\n", e.what());
        QMessageBox::critical(&finestra, QStringLiteral("Velastro"), QString::fromUtf8(e.what()));
        stato = 1;
    }
    t.chiudi_dispositivi();
    return stato;
}

}  // namespace velastro
