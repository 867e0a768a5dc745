// The window tests need a QApplication; they run on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

namespace {
QtMessageHandler gestore_qt = nullptr;

// The offscreen platform says at every window that it cannot pass size hints on: not news.
void filtra(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (testo.contains(QLatin1String("propagateSizeHints"))) return;
    if (gestore_qt) gestore_qt(tipo, contesto, testo);
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    gestore_qt = qInstallMessageHandler(filtra);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
