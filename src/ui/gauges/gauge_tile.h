#pragma once
// A card showing one measured figure: a ring gauge on the left and, beside it, a small heading,
// a large value line and a small detail line. It draws what it is given and measures nothing.
//   auto* tile = new GaugeTile("Mémoire", 0.62, "62 %", "9,8 Go", Palette::rgb(0x35D3FF));
// The setters let a live view change the figure; the ring sweeps to a new value.
#include <QColor>
#include <QString>

#include "ui/theme/rounded_panel.h"

class FittedLabel;
class Ring;

class GaugeTile : public RoundedPanel {
    Q_OBJECT
public:
    // `value`: the ring's fill as a fraction, passed to the ring unchanged (the ring clamps it).
    // `main`: the large value line; `sub`: the detail line under it. Texts are shown verbatim.
    GaugeTile(const QString& title, double value, const QString& main, const QString& sub, const QColor& color,
              QWidget* parent = nullptr);

    QString title() const;
    double value() const;
    QString main() const;
    QString sub() const;
    QColor color() const;

    void setTitle(const QString& title);
    void setValue(double value, bool animated = true);
    void setMain(const QString& main);
    void setSub(const QString& sub);
    void setColor(const QColor& color);

    Ring* ring() const { return ring_; }
    FittedLabel* titleLabel() const { return title_; }
    FittedLabel* mainLabel() const { return main_; }
    FittedLabel* subLabel() const { return sub_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    Ring* ring_;
    FittedLabel* title_;
    FittedLabel* main_;
    FittedLabel* sub_;
};
