#include "ui/components/keyboard_scroll.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/theme/focus_ring.h"

namespace {

constexpr qreal ringRadius = 10;
// Room kept around a control scrolled into view, so its ring shows whole.
constexpr int ringRoom = 8;

class Keys : public QObject {
public:
    explicit Keys(QAbstractScrollArea* area) : QObject(area), area_(area) {
        area->installEventFilter(this);
        QScrollBar* bar = area->verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, [this] { followRange(); });
        followRange();
        if (auto* scroll = qobject_cast<QScrollArea*>(area))
            connect(qApp, &QApplication::focusChanged, this, [scroll](QWidget*, QWidget* now) {
                if (now && scroll->widget() && scroll->widget()->isAncestorOf(now))
                    scroll->ensureWidgetVisible(now, 0, ringRoom);
            });
    }

protected:
    // Sees the area's own keys and those its controls let pass up to it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != area_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const bool own = area_->hasFocus();
        QScrollBar::SliderAction action = QScrollBar::SliderNoAction;
        switch (key->key()) {
        case Qt::Key_PageUp: action = QScrollBar::SliderPageStepSub; break;
        case Qt::Key_PageDown: action = QScrollBar::SliderPageStepAdd; break;
        case Qt::Key_Home: action = QScrollBar::SliderToMinimum; break;
        case Qt::Key_End: action = QScrollBar::SliderToMaximum; break;
        case Qt::Key_Up: action = own ? QScrollBar::SliderSingleStepSub : action; break;
        case Qt::Key_Down: action = own ? QScrollBar::SliderSingleStepAdd : action; break;
        default: break;
        }
        if (action == QScrollBar::SliderNoAction) return false;
        area_->verticalScrollBar()->triggerAction(action);
        return true;
    }

private:
    // A stop only while there is something to scroll: a list that shows all it holds has no use for one.
    void followRange() {
        const QScrollBar* bar = area_->verticalScrollBar();
        area_->setFocusPolicy(bar->maximum() > bar->minimum() ? Qt::TabFocus : Qt::NoFocus);
    }

    QAbstractScrollArea* area_;
};

} // namespace

namespace KeyboardScroll {

void enable(QAbstractScrollArea* area) {
    FocusRing::attach(area, [](const QWidget* control) { return FocusRing::within({QRectF(control->rect()), ringRadius}); });
    new Keys(area);
}

} // namespace KeyboardScroll
