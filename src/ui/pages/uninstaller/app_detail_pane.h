#pragma once
// The right pane of the uninstaller page: a placeholder while no application is picked, else the
// application's heading, what goes to the Trash with it, and the bar with the total and the
// "Désinstaller" button.
#include <QWidget>
#include <string>
#include <vector>

class ElidedLabel;
class EmptyState;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReasonLines;
class ScanningView;
class UninstallerModel;

namespace UninstallerPage {

class AppHeading;
class LeftoverList;

class AppDetailPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumPaneWidth = 420;

    // `home`: the home folder written "~" in the leftovers' paths.
    AppDetailPane(UninstallerModel& model, const std::string& home, QWidget* parent = nullptr);

    bool showsPlaceholder() const;
    bool showsScanning() const;
    EmptyState* placeholder() const { return placeholder_; }
    AppHeading* heading() const { return heading_; }
    ScanningView* scanningView() const { return scanning_; }
    LeftoverList* leftoverList() const { return list_; }
    QLabel* totalLabel() const { return total_; }
    QPushButton* uninstallButton() const { return uninstall_; }
    // The lines over the list that say which Library folders were left out and why.
    const std::vector<ElidedLabel*>& skippedLines() const;

signals:
    // "Désinstaller" was pressed: the page asks for confirmation.
    void uninstallRequested();
    void revealRequested(const std::string& path);

private:
    void showSelection();
    void showLeftovers();
    void showLoading();
    void showTotal();
    void showSkipped();

    UninstallerModel& model_;
    QStackedWidget* pages_;
    EmptyState* placeholder_;
    AppHeading* heading_;
    QStackedWidget* body_;
    ScanningView* scanning_;
    LeftoverList* list_;
    QWidget* skipped_;
    ReasonLines* skippedLines_;
    QLabel* total_;
    QPushButton* uninstall_;
};

} // namespace UninstallerPage
