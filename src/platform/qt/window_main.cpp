// `velastro` without --headless: the card table in a window.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <random>

#include "platform/headless/headless.h"
#include "platform/qt/driver_qt.h"
#include "platform/qt/finestra.h"
#include "platform/qt/vista.h"
#include "settings/settings_file.h"
#include "sound/audio.h"
#ifdef VELASTRO_HAVE_SDL
#include "platform/audio_sdl/audio_sdl.h"
#endif
#include "table/tavolo.h"

namespace velastro {

namespace {

// The assets next to the build when it made them, else the installed ones, else those beside
// the program's own folder.
std::filesystem::path cartella_risorse(const std::filesystem::path& cartella_programma) {
    std::error_code ec;
    // The build tree's pictures serve only a program run from that build tree; an installed
    // program uses the installed ones, beside it first (a relocated installation).
    const std::filesystem::path costruzione = std::filesystem::path(VELASTRO_BUILD_ASSETS).parent_path();
    const auto dentro = [&](const std::filesystem::path& cartella, const std::filesystem::path& base) {
        const auto c = std::filesystem::weakly_canonical(cartella, ec), b = std::filesystem::weakly_canonical(base, ec);
        return std::mismatch(b.begin(), b.end(), c.begin(), c.end()).first == b.end();
    };
    if (dentro(cartella_programma, costruzione) && std::filesystem::is_directory(VELASTRO_BUILD_ASSETS, ec))
        return VELASTRO_BUILD_ASSETS;
    // The folder as the system names it (/usr/share/velastro, not /usr/bin/../share/velastro):
    // it appears so in messages and in the files the program opens.
    const std::filesystem::path accanto = cartella_programma / ".." / "share" / "velastro";
    if (std::filesystem::is_directory(accanto, ec)) {
        const std::filesystem::path nome = std::filesystem::weakly_canonical(accanto, ec);
        return ec ? accanto : nome;
    }
    return VELASTRO_INSTALL_ASSETS;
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
        : t_(t), d_(d), persona_(persona_automatica()), solo_fino_alla_carta_(solo_fino_alla_carta) {
        // VELASTRO_AUTOPLAY_SCRIPT names an action script played first (for instance a replay
        // of a prepared deal), then the automatic player goes on.
        if (const char* copione = std::getenv("VELASTRO_AUTOPLAY_SCRIPT")) {
            std::ifstream in(copione, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            std::string errore;
            if (auto azioni = leggi_copione(ss.str(), &errore))
                persona_ = persona_da_copione(std::move(*azioni), std::move(persona_));
            else
                std::fprintf(stderr, "velastro: %s\n", errore.c_str());
        }
    }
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

// The program's own options; the rest is left to Qt (-platform, -display, ...).
struct Opzioni {
    std::optional<std::filesystem::path> impostazioni;
    std::string automatico;  // "all", "deal" or empty
    bool senza_display_richiesto = false;  // -platform given: Qt may need no display
};

// Reads the options before Qt starts, so that a mistake is reported even without a display.
std::optional<Opzioni> leggi_opzioni(int argc, char** argv) {
    Opzioni o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--settings" && i + 1 < argc) {
            o.impostazioni = std::filesystem::path(argv[++i]);
        } else if (a == "--autoplay" && i + 1 < argc &&
                   (std::string(argv[i + 1]) == "all" || std::string(argv[i + 1]) == "deal")) {
            o.automatico = argv[++i];  // not in the usage text: for demonstrations and measurements
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "velastro: bad argument: %s\n", a.c_str());
            return std::nullopt;
        } else if (a == "-platform") {
            o.senza_display_richiesto = true;
        }
    }
    return o;
}

int window_main(int argc, char** argv) {
    const std::optional<Opzioni> opzioni = leggi_opzioni(argc, argv);
    if (!opzioni) return 2;
    if (!opzioni->senza_display_richiesto && !std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "velastro: there is no display to open the window on; use --headless to play without one\n");
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velastro"));
    // Whatever Qt did not take is a mistake too.
    const QStringList resto = QApplication::arguments();
    for (qsizetype i = 1; i < resto.size(); ++i) {
        const QString& a = resto[i];
        if (a == QLatin1String("--settings") || a == QLatin1String("--autoplay")) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "velastro: bad argument: %s\n", a.toLocal8Bit().constData());
        return 2;
    }
    const std::optional<std::filesystem::path>& impostazioni = opzioni->impostazioni;
    const std::string& automatico = opzioni->automatico;
    const bool traccia = std::getenv("VELASTRO_TRACE") != nullptr;

    if (QScreen* schermo = QGuiApplication::primaryScreen();
        schermo && !schermo_adatto(schermo->geometry().width(), schermo->logicalDotsPerInchX())) {
        QMessageBox avviso(QMessageBox::NoIcon, QStringLiteral("Velastro"),
                           QString::fromUtf8("La risoluzione di schermo non è compatibile con questo programma. "
                                             "Utilizzare una risoluzione maggiore"),
                           QMessageBox::Ok);
        avviso.exec();
        return 1;
    }

    const std::filesystem::path cartella_programma = QApplication::applicationDirPath().toStdString();
    Tavolo t;
#ifdef VELASTRO_HAVE_SDL
    AudioSdl audio;  // fails soft: no device, file or sound font only means silence
#else
    AudioMuto audio;
#endif
    audio.sveglia = &DriverQt::risveglia;
    t.audio = &audio;
    t.file_impostazioni = percorso_impostazioni(impostazioni, cartella_programma);
    t.cartella_risorse = cartella_risorse(cartella_programma);
    t.cartella_dati = cartella_dati_utente();
    t.seme_partita = std::random_device{}();

    // With --autoplay, VELASTRO_AUTOPLAY_CLOCK runs the game's clock that many times faster than
    // real time (tests that play whole hands in the window).
    double velocita_orologio = 1.0;
    if (const char* v = std::getenv("VELASTRO_AUTOPLAY_CLOCK"); v && !automatico.empty()) {
        char* fine = nullptr;
        const double x = std::strtod(v, &fine);
        if (fine != v && *fine == '\0' && x >= 1 && x <= 1000) velocita_orologio = x;
    }
    FinestraTavolo finestra(t, t.cartella_risorse / "images");
    DriverQt driver(t, finestra, velocita_orologio);
    t.driver = &driver;
    if (traccia) {
        finestra.vista().primo_disegno = [] { std::fprintf(stderr, "velastro-trace first-frame %lld\n", ns_da_epoca()); };
        driver.inizio_attesa = [&driver](Attesa a) {
            std::fprintf(stderr, "velastro-trace wait %s %lld\n", nome_attesa(a), ns_da_epoca());
            std::fprintf(stderr, "velastro-trace animation %lld paints %.0f ms\n", driver.disegni_animazione,
                         driver.ms_animazione);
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
