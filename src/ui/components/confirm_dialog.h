#pragma once
// The confirmation asked before every destructive action: a title, a message that says what goes
// to the Trash and what is final, the action button and "Annuler". Escape cancels; Return acts.
#include <QDialog>

class QPushButton;

class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const QString& title, const QString& message, const QString& action, bool destructive,
                  QWidget* parent = nullptr);

    // Shows the dialog modally over `parent`; true when the user chose the action.
    static bool ask(QWidget* parent, const QString& title, const QString& message, const QString& action,
                    bool destructive = false);

    QPushButton* actionButton() const { return action_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* action_;
    QPushButton* cancel_;
};
