#pragma once
// The confirmation asked before every destructive action: a title, a message that says what goes
// to the Trash and what is final, the action button and "Annuler". Escape cancels. Return acts
// only when the action can be undone (a move to the Trash); for one that cannot (emptying the
// Trash, quitting an application), Return chooses "Annuler" and only a choice of the action
// itself (a click, or Tab to it and then Space or Return) runs it.
#include <QDialog>

class QPushButton;

class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    // What the action does: how it looks and what Return does.
    struct Kind {
        bool destructive = false;  // drawn in red
        bool undoable = true;      // Return chooses it
    };
    // A move to the Trash, which the user can take back.
    static constexpr Kind reversible{false, true};
    // Removing, in red, but only to the Trash.
    static constexpr Kind destructiveToTrash{true, true};
    // What cannot be taken back: items deleted for good.
    static constexpr Kind permanent{true, false};

    ConfirmDialog(const QString& title, const QString& message, const QString& action, Kind kind,
                  QWidget* parent = nullptr);

    // Shows the dialog modally over `parent`; true when the user chose the action.
    static bool ask(QWidget* parent, const QString& title, const QString& message, const QString& action,
                    Kind kind = reversible);

    QPushButton* actionButton() const { return action_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* action_;
    QPushButton* cancel_;
};
