#pragma once
// The uninstaller page: the installed applications in a searchable list; the picked one with its
// bundle and the leftovers found in the user's Library, each with a switch; the total and the
// "Désinstaller" button, which asks for confirmation before anything goes to the Trash.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "models/uninstaller/uninstaller_model.h"
#include "ui/components/confirm_dialog.h"

class PageHeader;
class QPushButton;
class ReportBanner;

namespace UninstallerPage {
class AppDetailPane;
class AppListPane;
class SplitView;
}

class UninstallerView : public QWidget {
    Q_OBJECT
public:
    // What the page reaches outside itself; tests replace each piece.
    struct Services {
        UninstallerModel::Services model;
        // Shows a file or folder in the file manager.
        std::function<void(const std::string& path)> reveal;
    };

    explicit UninstallerView(QWidget* parent = nullptr);
    explicit UninstallerView(Services services, QWidget* parent = nullptr);
    ~UninstallerView() override;

    UninstallerModel& model() { return model_; }
    PageHeader* header() const { return header_; }
    QPushButton* refreshButton() const { return refresh_; }
    // Shown only while the model holds a report.
    ReportBanner* reportBanner() const { return banner_; }
    UninstallerPage::AppListPane* listPane() const { return listPane_; }
    UninstallerPage::AppDetailPane* detailPane() const { return detailPane_; }
    UninstallerPage::SplitView* splitView() const { return split_; }
    // The confirmation of "Désinstaller" while it is open, else none.
    ConfirmDialog* confirmation() const { return confirm_; }
    // Its title, "Désinstaller Photo Booth ?", the name shown as every name is (none without `app`).
    static QString uninstallQuestion(const InstalledApp* app);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void askToUninstall();
    void showReport();

    Services services_;
    UninstallerModel model_;
    PageHeader* header_;
    QPushButton* refresh_;
    ReportBanner* banner_;
    UninstallerPage::SplitView* split_;
    UninstallerPage::AppListPane* listPane_;
    UninstallerPage::AppDetailPane* detailPane_;
    QPointer<ConfirmDialog> confirm_;
};
