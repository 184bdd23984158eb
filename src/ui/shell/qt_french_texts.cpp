#include "ui/shell/qt_french_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* QtFrenchTexts::install(QCoreApplication& app) {
    auto* french = new QTranslator(&app);
    // By name, not by the system's languages: the interface is French on every desktop.
    if (!french->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete french;
        return nullptr;
    }
    QCoreApplication::installTranslator(french);
    return french;
}
