#pragma once
// The left pane of the uninstaller page: the search field over the list of applications (or the
// working placeholder while the list is read). Picking a row selects that application.
#include <QWidget>

class QLineEdit;
class QListView;
class QStackedWidget;
class ScanningView;
class UninstallerModel;

namespace UninstallerPage {

class AppListModel;

class AppListPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumPaneWidth = 280;
    static constexpr int idealPaneWidth = 320;

    AppListPane(UninstallerModel& model, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QListView* list() const { return list_; }
    AppListModel* rows() const { return rows_; }
    ScanningView* scanningView() const { return scanning_; }
    // Whether the working placeholder stands in for the list.
    bool showsScanning() const;

    QSize sizeHint() const override;

private:
    void showApps();
    void showSelection();
    void pickSelectedRow();

    UninstallerModel& model_;
    QLineEdit* search_;
    QStackedWidget* stack_;
    ScanningView* scanning_;
    QListView* list_;
    AppListModel* rows_;
    bool showingModel_ = false;  // the list's selection is being set from the model, not by the user
};

} // namespace UninstallerPage
