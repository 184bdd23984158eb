#pragma once
// Walks the keyboard's Tab round of a window and tells which of its stops show the focus: a stop
// shows it when at least a thin line all around it changes as it takes the focus, as a focus ring
// draws. Offscreen, at any scale.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace TabRound {

struct Round {
    std::vector<std::string> stops;      // every widget Tab stopped on, in order
    std::vector<std::string> invisible;  // those that look the same with and without the focus
};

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

// The widget's class, object name and text, to name it in a failure.
inline std::string describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += " " + widget->objectName();
    if (const QVariant label = widget->property("text"); label.isValid() && !label.toString().isEmpty())
        text += " \"" + label.toString() + "\"";
    return text.toStdString();
}

inline void deliver() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Presses Tab on the active `window` until the focus comes back to a widget it has been on (or
// goes nowhere), comparing each stop's surroundings with and without the focus.
inline Round walk(QWidget& window) {
    Round round;
    std::vector<QWidget*> seen;
    for (int press = 0; press < 200; ++press) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        deliver();
        QWidget* stop = QApplication::focusWidget();
        if (!stop || std::find(seen.begin(), seen.end(), stop) != seen.end()) break;
        seen.push_back(stop);
        round.stops.push_back(describe(stop));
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
    return round;
}

} // namespace TabRound
