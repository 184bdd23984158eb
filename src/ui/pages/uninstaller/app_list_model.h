#pragma once
// The rows of the application list: one per application, keyed by its bundle path.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <optional>
#include <string>
#include <vector>

#include "core/apps/installed_app.h"

namespace UninstallerPage {

class AppListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Every text of a row is on one line: the name capped as a name, the version whole (Text::oneLine).
    enum Role { VersionRole = Qt::UserRole + 1, SizeTextRole };

    explicit AppListModel(QObject* parent = nullptr);

    // Shows `apps`; rows that keep their applications in the same order are updated in place, so
    // the list keeps its scroll position and selection while sizes come in.
    void setApps(std::vector<InstalledApp> apps);
    const std::vector<InstalledApp>& apps() const { return apps_; }
    std::optional<int> rowOf(const std::string& url) const;

    // The size column: the formatted size once measured (zero included), an ellipsis until then.
    static QString sizeText(const InstalledApp& app);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QIcon iconOf(const std::string& url) const;

    std::vector<InstalledApp> apps_;
    mutable QHash<QByteArray, QIcon> icons_;  // looked up once per bundle: the desktop's lookup is slow
};

} // namespace UninstallerPage
