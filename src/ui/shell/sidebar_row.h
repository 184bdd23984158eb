#pragma once
// One module in the sidebar: its badge and title on a rounded highlight that shows the selection
// (and, lighter, the pointer hovering over the row). The whole row answers a click. The selected
// row is the sidebar's one keyboard stop: Up and Down (Home and End) ask for a neighbour.
#include <QVariantAnimation>
#include <QWidget>

#include "ui/theme/module.h"

class QLabel;

class SidebarRow : public QWidget {
    Q_OBJECT
public:
    explicit SidebarRow(Module module, QWidget* parent = nullptr);

    Module module() const { return module_; }
    bool isSelected() const { return selected_; }
    bool isHovered() const { return hover_; }
    // The row's highlight fades to the new state over 0.25 s when `animated`.
    void setSelected(bool selected, bool animated);
    // The fill of the highlight now: white at this opacity.
    qreal highlightOpacity() const;

signals:
    void chosen(Module module);
    // A key asked for the row `step` rows away (negative: above), or for the first or last row.
    void stepRequested(int step);
    void endRequested(bool last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void styleTitle();

    Module module_;
    bool selected_ = false;
    bool hover_ = false;
    bool pressed_ = false;
    QLabel* title_;
    QVariantAnimation selection_;  // 0 unselected, 1 selected
};
