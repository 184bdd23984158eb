#include "ui/components/kept_focus.h"

#include <QWidget>

namespace KeptFocus {

void hold(QWidget* page, QWidget* leaving) {
    // The window's focus, also while a dialog over it has the activation.
    const QWidget* focus = page->window()->focusWidget();
    if (!leaving || !focus || !(focus == leaving || leaving->isAncestorOf(focus))) return;
    page->setFocus(Qt::OtherFocusReason);
}

void handTo(QWidget* page, QWidget* control) {
    if (!control || page->window()->focusWidget() != page) return;
    if (control->isVisibleTo(page) && control->isEnabled()) control->setFocus(Qt::OtherFocusReason);
}

void handTo(QWidget* page, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) handTo(page, control);  // once one has it, the page no longer holds it
}

} // namespace KeptFocus
