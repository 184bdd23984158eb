#pragma once
// The quick-clean card of the menu-bar panel: caches and logs measured by the monitor, one button
// that sends them to the Trash, a spinner while that runs, and afterwards the bytes freed or, in
// orange, how many items could not be cleaned, with the reasons as the tooltip.
#include "ui/theme/rounded_panel.h"

class ActivitySpinner;
class ElidedLabel;
class QPushButton;
class SystemMonitor;

class QuickCleanCard : public RoundedPanel {
    Q_OBJECT
public:
    explicit QuickCleanCard(SystemMonitor& monitor, QWidget* parent = nullptr);

    QString status() const;
    ElidedLabel* statusLine() const { return status_; }
    QPushButton* cleanButton() const { return clean_; }  // "Nettoyer"
    ActivitySpinner* spinner() const { return spinner_; }

private:
    void display();

    SystemMonitor& monitor_;
    ElidedLabel* status_;
    QPushButton* clean_;
    ActivitySpinner* spinner_;
};
