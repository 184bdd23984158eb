#pragma once
// The action bar at the foot of a page: a dark rounded bar holding a row of controls.
#include <QWidget>

class QHBoxLayout;

class BottomBar : public QWidget {
    Q_OBJECT
public:
    explicit BottomBar(QWidget* parent = nullptr);

    // The row of the bar's contents, 12 points apart.
    QHBoxLayout* contentLayout() const { return row_; }
    void addWidget(QWidget* widget, int stretch = 0);
    void addStretch(int stretch = 1);

private:
    QHBoxLayout* row_;
};
