#pragma once
// The panel of the menu-bar extra: the health score, gauges for disk, memory and processor, the
// Trash, the quick clean, the three heaviest applications and a footer that opens the main window
// or the settings, or quits. A view over the shared monitor; each time it is shown it asks the
// monitor for a fast refresh, and each time it hides it drops the confirmations left armed.
#include <QWidget>
#include <chrono>
#include <functional>

#include "core/sampling/app_usage.h"
#include "models/common/scheduler.h"
#include "ui/theme/still_picture.h"

class GaugeTile;
class HealthHeader;
class QHBoxLayout;
class QPushButton;
class QuickCleanCard;
class SystemMonitor;
class TopAppsCard;
class TrashTile;

class MenuBarPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 350;
    // Time left to a quit application to end before the list is read again.
    static constexpr std::chrono::milliseconds refreshAfterQuit {1200};

    struct Actions {
        // Brings the main window forward, or opens it, on the smart scan.
        std::function<void()> openMain;
        // Opens the settings window; without it the footer has no settings button.
        std::function<void()> openSettings;
        // Ends the program; the application's own quit when not given.
        std::function<void()> quit;
        // Asks an application to end; AppUsage::quit when not given.
        std::function<void(const AppUsage&)> quitApp;
    };

    MenuBarPanel(SystemMonitor& monitor, Actions actions, Scheduler& scheduler = Scheduler::system(),
                 QWidget* parent = nullptr);

    HealthHeader* header() const { return header_; }
    GaugeTile* diskGauge() const { return disk_; }
    GaugeTile* memoryGauge() const { return memory_; }
    GaugeTile* processorGauge() const { return processor_; }
    TrashTile* trashTile() const { return trash_; }
    QuickCleanCard* quickCleanCard() const { return quickClean_; }
    TopAppsCard* topAppsCard() const { return topApps_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* settingsButton() const { return settings_; }  // none without a settings action
    QPushButton* quitButton() const { return quit_; }

    // Rounds the panel's corners, for a window that shows through them (0: square).
    void setCornerRadius(qreal radius);

signals:
    // A footer action took the user elsewhere: the popup holding the panel closes.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showGauges();
    void refreshSoon();
    QHBoxLayout* makeFooter();

    SystemMonitor& monitor_;
    Actions actions_;
    Scheduler& scheduler_;
    HealthHeader* header_;
    GaugeTile* disk_;
    GaugeTile* memory_;
    GaugeTile* processor_;
    TrashTile* trash_;
    QuickCleanCard* quickClean_;
    TopAppsCard* topApps_;
    QPushButton* open_ = nullptr;
    QPushButton* settings_ = nullptr;
    QPushButton* quit_ = nullptr;
    qreal cornerRadius_ = 0;
    StillPicture backdrop_;
};
