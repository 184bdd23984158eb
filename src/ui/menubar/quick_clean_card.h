#pragma once
// The quick-clean card of the menu-bar panel: caches and logs measured by the monitor, one button
// that sends them to the Trash, a spinner while that runs, and the bytes freed afterwards.
#include "ui/theme/rounded_panel.h"

class ActivitySpinner;
class QLabel;
class QPushButton;
class SystemMonitor;

class QuickCleanCard : public RoundedPanel {
    Q_OBJECT
public:
    explicit QuickCleanCard(SystemMonitor& monitor, QWidget* parent = nullptr);

    QString status() const;
    QPushButton* cleanButton() const { return clean_; }  // "Nettoyer"
    ActivitySpinner* spinner() const { return spinner_; }

private:
    void display();

    SystemMonitor& monitor_;
    QLabel* status_;
    QPushButton* clean_;
    ActivitySpinner* spinner_;
};
