#pragma once
// One section of a grouped form: a title above a rounded box whose rows are parted by thin lines.
#include <QWidget>

class QVBoxLayout;

class FormSection : public QWidget {
    Q_OBJECT
public:
    explicit FormSection(const QString& title, QWidget* parent = nullptr);
    // Adds a row to the box; rows are drawn in the order added.
    void addRow(QWidget* row);

private:
    QWidget* box_;
    QVBoxLayout* rows_;
};
