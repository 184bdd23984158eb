#include "ui/shell/qt_french_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <utility>

namespace {

// Qt's French translations, with the kinds of file that its file lists name and its French
// catalogue leaves in English (the folder chooser's Type column). Read from Qt's threads too.
class QtFrench final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        static constexpr std::array<std::pair<const char*, const char*>, 5> fileKinds = {{
            {"Drive", "Lecteur"},
            {"Folder", "Dossier"},
            {"File", "Fichier"},
            {"Shortcut", "Raccourci"},
            {"Unknown", "Inconnu"},
        }};
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0)
            for (const auto& [english, french] : fileKinds)
                if (qstrcmp(source, english) == 0) return QString::fromUtf8(french);
        return QTranslator::translate(context, source, disambiguation, n);
    }
};

} // namespace

QTranslator* QtFrenchTexts::install(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* french = new QtFrench(&app);
    // By name, not by the system's languages: the interface is French on every desktop.
    if (!french->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete french;
        return nullptr;
    }
    QCoreApplication::installTranslator(french);
    return french;
}
