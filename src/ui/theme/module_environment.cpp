#include "ui/theme/module_environment.h"

#include <QCoreApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char kProperty[] = "tessoraModule";

void announce(QWidget* root) {
    QEvent event(Theme::moduleChangeEvent());
    QCoreApplication::sendEvent(root, &event);
    for (QWidget* child : root->findChildren<QWidget*>()) QCoreApplication::sendEvent(child, &event);
    root->update();
}

void applyTint(QWidget* widget, const QColor& accent) {
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, QPalette::Highlight, accent);
    widget->setPalette(palette);
}
}

QEvent::Type Theme::moduleChangeEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void Theme::setModule(QWidget* widget, Module module) {
    if (!widget) return;
    const QVariant current = widget->property(kProperty);
    if (current.isValid() && current.value<Module>() == module) return;
    widget->setProperty(kProperty, QVariant::fromValue(module));
    applyTint(widget, module.accent());
    announce(widget);
}

void Theme::clearModule(QWidget* widget) {
    if (!widget || !widget->property(kProperty).isValid()) return;
    widget->setProperty(kProperty, QVariant());
    applyTint(widget, moduleOf(widget).accent());
    announce(widget);
}

Module Theme::moduleOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kProperty);
        if (value.isValid()) return value.value<Module>();
    }
    return Module::smartScan;
}
