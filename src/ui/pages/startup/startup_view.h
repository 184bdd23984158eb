#pragma once
// The startup page: the launchd jobs of other vendors, the user's own first, then those installed
// for the whole machine. The user's jobs can be disabled after a confirmation; the result shows
// in a banner until the page is left. The list is read anew each time the page is shown and on
// "Actualiser".
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/launchd/launch_item.h"
#include "platform/system_roots.h"
#include "ui/components/confirm_dialog.h"
#include "ui/pages/startup/startup_desktop.h"

class EmptyState;
class LaunchItemRow;
class PageHeader;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class StartupMessageBanner;
class StartupModel;
class StartupSectionHeader;

class StartupView : public QWidget {
    Q_OBJECT
public:
    // On the real home and system folders, with the desktop's own services.
    explicit StartupView(QWidget* parent = nullptr);
    // On the given folders and desktop services (tests).
    StartupView(SystemRoots roots, StartupDesktop desktop, QWidget* parent = nullptr);
    ~StartupView() override;

    static QString loginItemsUrl();

    StartupModel& model() const { return *model_; }
    // The job waiting for the user to confirm its disabling, while the confirmation shows.
    const std::optional<LaunchItem>& pending() const { return pending_; }
    ConfirmDialog* confirmation() const { return confirmation_; }

    // Reads the folders again into the list; the banner stays.
    void refresh();
    // Asks the user to confirm disabling `item`, a job of the user's own scope; on "Désactiver" the
    // model disables it. Jobs of the other scopes are refused.
    void requestDisable(const LaunchItem& item);

    PageHeader* header() const { return header_; }
    QPushButton* loginItemsButton() const { return loginItems_; }
    QPushButton* refreshButton() const { return refresh_; }
    StartupMessageBanner* banner() const { return banner_; }
    EmptyState* emptyState() const { return empty_; }
    QScrollArea* list() const { return scroll_; }
    // The section headers and rows, top to bottom.
    std::vector<StartupSectionHeader*> sections() const;
    std::vector<LaunchItemRow*> rows() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void build();
    void showMessage();
    void showItems();
    void addSection(const QString& title, const QString& caption, const std::vector<LaunchItem>& items);
    SystemRoots roots() const;
    // Turns off the service the user confirmed, the keyboard staying on the page.
    void disablePending();
    // The "Désactiver" of the row for the job file at `url`; none without such a row.
    QPushButton* disableButtonFor(const std::string& url) const;

    std::optional<SystemRoots> roots_;
    StartupDesktop desktop_;
    StartupModel* model_;
    std::optional<LaunchItem> pending_;
    QPointer<ConfirmDialog> confirmation_;

    PageHeader* header_ = nullptr;
    QPushButton* loginItems_ = nullptr;
    QPushButton* refresh_ = nullptr;
    StartupMessageBanner* banner_ = nullptr;
    EmptyState* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
