#include <QApplication>

#include "models/common/background.h"
#include "models/monitor/system_monitor.h"
#include "ui/shell/dark_appearance.h"
#include "ui/shell/qt_french_texts.h"
#include "ui/shell/tessora_app.h"
#include "ui/snapshot/screenshot_sequence.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessora"));
    QApplication::setApplicationName(QStringLiteral("Tessora"));
    DarkAppearance::apply(app);
    QtFrenchTexts::install(app);

    TessoraApp tessora(SystemMonitor::shared());
    tessora.setScreenshotMode(&Snapshotter::run);
    tessora.launch();
    const int status = app.exec();

    // Long background jobs are asked to stop; give running ones a moment, then end without
    // waiting on them, so quitting mid-scan neither hangs nor tears objects down under a job.
    Background::shutdown(status);
    return status;
}
