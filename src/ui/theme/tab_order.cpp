#include "ui/theme/tab_order.h"

#include <QWidget>

namespace TabOrder {

void placeAfter(QWidget* anchor, const std::vector<QWidget*>& controls) {
    // Qt orders only widgets that take the focus: a frame that takes none is one for this while.
    const Qt::FocusPolicy policy = anchor->focusPolicy();
    if (policy == Qt::NoFocus) anchor->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = anchor;
    for (QWidget* control : controls) {
        if (control->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
    anchor->setFocusPolicy(policy);
}

} // namespace TabOrder
