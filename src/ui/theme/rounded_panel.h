#pragma once
// A container drawn as a rounded rectangle with continuous corners, a fill and a 1-point border
// inside its edge: cards, banners and bars. Give it a layout for its content.
#include <QBrush>
#include <QColor>
#include <QWidget>

class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    RoundedPanel(qreal radius, QBrush fill, QColor stroke, QWidget* parent = nullptr);

    qreal radius() const { return radius_; }
    QBrush fill() const { return fill_; }
    QColor stroke() const { return stroke_; }
    void setColors(const QBrush& fill, const QColor& stroke);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    QBrush fill_;
    QColor stroke_;
};
