#pragma once
// A small card with a coloured badge, a caption and one value on a single line.
#include <QColor>
#include <QString>

#include "ui/theme/rounded_panel.h"

class QLabel;

class StatChip : public RoundedPanel {
    Q_OBJECT
public:
    StatChip(const QString& icon, const QString& title, const QString& value, const QColor& color,
             QWidget* parent = nullptr);

    QString title() const;
    QString value() const;
    void setValue(const QString& value);

private:
    QLabel* title_;
    QLabel* value_;
};
