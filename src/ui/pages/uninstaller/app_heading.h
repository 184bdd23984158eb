#pragma once
// The top of the detail pane: the application's large icon beside its name and identifier.
#include <QWidget>

#include "core/apps/installed_app.h"

class ElidedLabel;

namespace UninstallerPage {

class AppIconView;

class AppHeading : public QWidget {
    Q_OBJECT
public:
    explicit AppHeading(QWidget* parent = nullptr);

    void showApp(const InstalledApp& app);
    QString name() const;
    QString identifier() const;

private:
    AppIconView* icon_;
    ElidedLabel* name_;
    ElidedLabel* identifier_;
};

} // namespace UninstallerPage
