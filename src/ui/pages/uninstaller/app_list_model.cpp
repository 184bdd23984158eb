/*
 * Holds the application rows as a vector of InstalledApp and serves them to a view through the
 * display, decoration, version and size-text roles. setApps compares bundle paths to choose
 * between a full reset and per-row updates. rowOf maps a path back to its row. An icon is looked
 * up on the first request for its row and then kept in a hash keyed by path.
 */
#include "ui/pages/uninstaller/app_list_model.h"

#include <algorithm>

#include "core/files/display_name.h"
#include "core/files/fmt.h"
#include "ui/pages/uninstaller/app_icon.h"

namespace UninstallerPage {

AppListModel::AppListModel(QObject* parent) : QAbstractListModel(parent) {}

void AppListModel::setApps(std::vector<InstalledApp> apps) {
    // The four-iterator std::equal also requires equal lengths, so in-place updates need the same
    // number of apps with the same paths in the same order. Any other change resets the model.
    const bool sameRows = std::equal(apps.begin(), apps.end(), apps_.begin(), apps_.end(),
                                     [](const InstalledApp& a, const InstalledApp& b) { return a.url == b.url; });
    if (!sameRows) {
        beginResetModel();
        apps_ = std::move(apps);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < apps.size(); ++row) {
        // Unchanged rows emit nothing; a row whose size was just measured emits dataChanged for
        // that row alone.
        if (apps[row] == apps_[row]) continue;
        apps_[row] = std::move(apps[row]);
        const QModelIndex changed = index(int(row));
        emit dataChanged(changed, changed);
    }
}

// A linear search; with duplicate paths it returns the first matching row.
std::optional<int> AppListModel::rowOf(const std::string& url) const {
    auto found = std::find_if(apps_.begin(), apps_.end(), [&](const InstalledApp& app) { return app.url == url; });
    if (found == apps_.end()) return std::nullopt;
    return int(found - apps_.begin());
}

QString AppListModel::sizeText(const InstalledApp& app) {
    // A measured size of zero gives Fmt::bytes(0), not the ellipsis.
    return app.measured ? QString::fromStdString(Fmt::bytes(app.size)) : QStringLiteral("…");
}

int AppListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(apps_.size()); }

QVariant AppListModel::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the end gets an empty variant.
    if (!index.isValid() || index.row() >= int(apps_.size())) return {};
    const InstalledApp& app = apps_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(Text::oneLine(app.name, Text::displayNameMaxCharacters));
    case Qt::DecorationRole:
        return iconOf(app.url);
    case VersionRole:
        // With no version the result is an invalid QVariant, which the row delegate reads as no
        // second line.
        return app.version ? QVariant(QString::fromStdString(Text::oneLine(*app.version))) : QVariant();
    case SizeTextRole:
        return sizeText(app);
    default:
        return {};
    }
}

QIcon AppListModel::iconOf(const std::string& url) const {
    const QByteArray key = QByteArray::fromStdString(url);
    auto cached = icons_.constFind(key);
    if (cached != icons_.constEnd()) return *cached;
    // The result is cached even when it is null, so a bundle with no icon is not looked up again.
    return *icons_.insert(key, BundleIcon::lookUp(url));
}

} // namespace UninstallerPage
