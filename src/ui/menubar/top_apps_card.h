#pragma once
// The heaviest-applications card of the menu-bar panel: a heading and the first three of the
// monitor's applications, with one pending quit at a time.
#include <QVector>
#include <functional>
#include <optional>
#include <string>

#include "core/sampling/app_usage.h"
#include "ui/theme/rounded_panel.h"

class SystemMonitor;
class TopAppRow;

class TopAppsCard : public RoundedPanel {
    Q_OBJECT
public:
    static constexpr int shownApps = 3;
    // Asks an application to end.
    using QuitApp = std::function<void(const AppUsage&)>;

    // `afterQuit` runs once an application was asked to quit.
    TopAppsCard(SystemMonitor& monitor, QuitApp quitApp, std::function<void()> afterQuit, QWidget* parent = nullptr);

    // The id of the application whose quit awaits confirmation.
    const std::optional<std::string>& pendingQuit() const { return confirmQuit_; }
    // Drops the pending quit: a confirmation is never left armed for later.
    void disarm();
    // The rows shown now, in order.
    QVector<TopAppRow*> shownRows() const;

private:
    void display();
    void arm(const std::string& id);
    void confirm(const AppUsage& app);

    SystemMonitor& monitor_;
    QuitApp quitApp_;
    std::function<void()> afterQuit_;
    std::optional<std::string> confirmQuit_;
    QVector<TopAppRow*> rows_;
};
