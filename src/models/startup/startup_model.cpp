/*
 * Carries out the startup page's disable request. LaunchInventory::disable does the work, and the
 * outcome becomes the French message; on success a fresh listing and a files-removed notice
 * follow.
 */
#include "models/startup/startup_model.h"

#include <exception>

#include "core/files/display_name.h"
#include "core/launchd/launch_inventory.h"
#include "models/common/notifier.h"

StartupModel::StartupModel(QObject* parent) : QObject(parent) {}

StartupModel::StartupModel(SystemRoots roots, QObject* parent) : QObject(parent), roots_(std::move(roots)) {}

// Without test roots, the current ones are fetched anew on each call.
SystemRoots StartupModel::roots() const { return roots_ ? *roots_ : SystemRoots::current(); }

void StartupModel::setItems(std::vector<LaunchItem> items) {
    items_ = std::move(items);
    emit itemsChanged();
}

void StartupModel::setMessage(QString message) {
    message_ = std::move(message);
    emit messageChanged();
}

void StartupModel::disable(const LaunchItem& item) {
    const QString label = QString::fromStdString(Text::oneLine(item.label, Text::displayNameMaxCharacters));
    // Fetched once, so the disable and the relisting after it work on the same folders.
    const SystemRoots where = roots();
    try {
        LaunchInventory::disable(item, where);
    } catch (const std::exception& error) {
        setMessage(QStringLiteral("Impossible de désactiver « %1 » : %2").arg(label, QString::fromStdString(Text::oneLine(error.what()))));
        return;
    }
    setMessage(QStringLiteral("« %1 » désactivé. Son fichier est dans la Corbeille si vous voulez le restaurer.").arg(label));
    setItems(LaunchInventory::list(where));
    Notifier::shared().postFilesRemoved();
}
