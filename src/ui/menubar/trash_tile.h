#pragma once
// The Trash card of the menu-bar panel: its size and a two-step emptying ("Vider…", then "Vider"
// or "Annuler"); without access to the Trash, the request for Full Disk Access instead. After an
// emptying that left entries, how many, in orange, with the reasons as the tooltip.
#include "ui/theme/rounded_panel.h"

class ElidedLabel;
class QLabel;
class QPushButton;
class SystemMonitor;

class TrashTile : public RoundedPanel {
    Q_OBJECT
public:
    explicit TrashTile(SystemMonitor& monitor, QWidget* parent = nullptr);

    // Whether the emptying awaits its confirmation. It keeps its value while the size is unknown,
    // so the confirmation comes back once the Trash can be read again.
    bool confirming() const { return confirm_; }
    // Back to the first step: a confirmation is never left armed for later.
    void disarm() { setConfirming(false); }

    QString text() const;
    ElidedLabel* failureLine() const { return failure_; }
    QPushButton* allowButton() const { return allow_; }      // "Autoriser…"
    QPushButton* armButton() const { return arm_; }          // "Vider…"
    QPushButton* emptyButton() const { return empty_; }      // "Vider"
    QPushButton* cancelButton() const { return cancel_; }    // "Annuler"

private:
    void setConfirming(bool confirm);
    void display();
    // The last emptying's failures, until the next emptying.
    void showFailure();

    SystemMonitor& monitor_;
    bool confirm_ = false;
    QLabel* text_;
    ElidedLabel* failure_;
    QPushButton* allow_;
    QPushButton* arm_;
    QWidget* confirmRow_;
    QPushButton* empty_;
    QPushButton* cancel_;
};
