#pragma once
// Walks the keyboard's Tab round of a window and tells which of its stops show the focus: a stop
// shows it when at least a thin line all around it changes as it takes the focus, as a focus ring
// draws, and when no parent cuts off its ring. It also names the controls shown when the round
// starts that it never reached: every button (switches and a scan's start included), list, picker
// and text field a click can use; and whether the round follows the reading order. Offscreen, at
// any scale.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/theme/focus_ring.h"

namespace TabRound {

struct Round {
    std::vector<std::string> stops;      // every widget Tab stopped on, in order
    std::vector<const QWidget*> order;   // the same widgets
    std::vector<std::string> invisible;  // those that look the same with and without the focus
    std::vector<std::string> unreached;  // controls on screen that no stop was, or held
    std::vector<std::string> clipped;    // stops whose focus ring a parent cuts off
};

// Whether `ring` lies wholly inside each of its ancestors, up to its window.
inline bool isWhole(const QWidget* ring) {
    QRect area = ring->rect();
    for (const QWidget* w = ring; w && !w->isWindow(); w = w->parentWidget()) {
        area.translate(w->pos());
        if (!w->parentWidget()->rect().contains(area)) return false;
    }
    return true;
}

inline int changedPixels(const QImage& before, const QImage& after, const QRect& area) {
    const auto difference = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    int changed = 0;
    const QRect inside = area.intersected(before.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (difference(before.pixel(x, y), after.pixel(x, y)) > 60) ++changed;
    return changed;
}

// The widget's class, object name and text (or accessible name), to name it in a failure.
inline std::string describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += " " + widget->objectName();
    if (const QVariant label = widget->property("text"); label.isValid() && !label.toString().isEmpty())
        text += " \"" + label.toString() + "\"";
    else if (!widget->accessibleName().isEmpty())
        text += " \"" + widget->accessibleName() + "\"";
    return text.toStdString();
}

// Where `control` came in the round; past the end when Tab never stopped on it.
inline std::ptrdiff_t placeOf(const Round& round, const QWidget* control) {
    return std::find(round.order.begin(), round.order.end(), control) - round.order.begin();
}

// The controls of `window` a user can click now: shown and enabled buttons, lists, pickers and
// text fields (a picker's or list's own inner parts aside).
inline std::vector<QWidget*> usableControls(QWidget& window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != &window) continue;
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget);
        if (!control) continue;
        // Parts of a composite control (a picker's field, a list's header) are reached with it.
        bool part = false;
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            part = part || qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractItemView*>(up) ||
                   qobject_cast<QAbstractButton*>(up);
        if (!part) controls.push_back(widget);
    }
    return controls;
}

// The stops of `round` that Tab reaches before what comes ahead of them on screen, reading the
// window as a page: line by line from the top, each line from the left. The round is read from its
// stop nearest the top left; each stop found is named after the one Tab reached just before it.
inline std::vector<std::string> outOfReadingOrder(const Round& round, const QWidget& window) {
    std::vector<QRect> places;
    for (const QWidget* stop : round.order) places.emplace_back(stop->mapTo(&window, QPoint()), stop->size());
    if (places.empty()) return {};
    // On one line when their heights overlap; then the one to the right comes after.
    const auto comesAfter = [](const QRect& earlier, const QRect& later) {
        const bool oneLine = later.top() <= earlier.bottom() && earlier.top() <= later.bottom();
        return oneLine ? later.left() >= earlier.left() : later.top() > earlier.top();
    };
    std::size_t first = 0;
    for (std::size_t i = 1; i < places.size(); ++i)
        if (!comesAfter(places[first], places[i])) first = i;
    std::vector<std::string> out;
    for (std::size_t step = 1; step < places.size(); ++step) {
        const std::size_t before = (first + step - 1) % places.size(), at = (first + step) % places.size();
        if (!comesAfter(places[before], places[at]))
            out.push_back(round.stops[at] + " after " + round.stops[before]);
    }
    return out;
}

inline void deliver() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Presses Tab on the active `window` until the focus comes back to a widget it has been on (or
// goes nowhere), comparing each stop's surroundings with and without the focus.
inline Round walk(QWidget& window) {
    Round round;
    const std::vector<QWidget*> controls = usableControls(window);
    std::vector<QWidget*> seen;
    for (int press = 0; press < 200; ++press) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        deliver();
        QWidget* stop = QApplication::focusWidget();
        if (!stop || std::find(seen.begin(), seen.end(), stop) != seen.end()) break;
        seen.push_back(stop);
        round.stops.push_back(describe(stop));
        round.order.push_back(stop);
        if (const QWidget* ring = FocusRing::shownFor(stop); ring && !isWhole(ring)) round.clipped.push_back(describe(stop));
        const QImage focused = window.grab().toImage();
        stop->clearFocus();
        deliver();
        const QImage unfocused = window.grab().toImage();
        // The pictures are in device pixels.
        const qreal scale = focused.devicePixelRatio();
        const QRectF around = QRectF(stop->mapTo(&window, QPoint()), stop->size()).adjusted(-6, -6, 6, 6);
        const QRect area(QPointF(around.topLeft() * scale).toPoint(), QPointF(around.bottomRight() * scale).toPoint());
        if (changedPixels(unfocused, focused, area) < (stop->width() + stop->height()) * scale)
            round.invisible.push_back(describe(stop));
        stop->setFocus(Qt::TabFocusReason);
        deliver();
    }
    for (QWidget* control : controls) {
        // A control reached through its focus proxy counts as reached.
        const bool reached = std::any_of(seen.begin(), seen.end(), [control](QWidget* stop) {
            return stop == control || control->focusProxy() == stop || control->isAncestorOf(stop);
        });
        if (!reached) round.unreached.push_back(describe(control));
    }
    return round;
}

} // namespace TabRound
