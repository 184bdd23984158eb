#pragma once
// The smart-scan page, the first page of the main window: the start screen, the progress of a
// scan or a clean, the results with their switches, and the report, following its model's phase.
// It starts a scan when the program asks for one while the page is idle, asks before every
// clean, and its result tiles lead to other modules through the main window's selection.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "core/files/fmt.h"
#include "models/smartscan/smart_scan_model.h"
#include "ui/components/confirm_dialog.h"
#include "ui/pages/smartscan/screen_transition.h"
#include "ui/theme/selection_binding.h"

class SystemMonitor;

class SmartScanView : public QWidget {
    Q_OBJECT
public:
    // What the page works on; tests hand in a fake machine and clock.
    struct Environment {
        // The model's view of the machine; its scheduler also paces the changes of screen.
        SmartScanModel::Sources sources;
        SystemMonitor* monitor = nullptr; // the live figures of the start screen
        std::function<Date()> now;        // the time of day and of the last clean

        // The real machine, the shared monitor and the system clock.
        static Environment system();
    };

    enum class Screen { start, progress, results, report };

    explicit SmartScanView(SelectionBinding selection, QWidget* parent = nullptr);
    SmartScanView(SelectionBinding selection, Environment environment, QWidget* parent = nullptr);

    SmartScanModel& model() const { return *model_; }
    Screen screen() const { return screen_; }
    QWidget* currentScreen() const { return current_; }
    // The open clean confirmation, if any.
    ConfirmDialog* confirmation() const { return confirmation_; }

    // Asks before cleaning what the switches choose; cleans on the user's yes.
    void confirmClean();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPhase();
    QWidget* makeScreen(Screen screen);

    SelectionBinding selection_;
    Environment environment_;
    SmartScanModel* model_;
    Screen screen_ = Screen::start;
    QPointer<QWidget> current_;
    QPointer<ScreenTransition> transition_;
    QPointer<ConfirmDialog> confirmation_;
};
