#include "ui/theme/module_environment.h"

#include <QCoreApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char kProperty[] = "tessoraModule";

// Each widget is told and repainted on its own: a widget drawn through an effect keeps a cached
// image that only its own update renews.
void announce(QWidget* root) {
    QList<QWidget*> subtree = root->findChildren<QWidget*>();
    subtree.prepend(root);
    for (QWidget* widget : subtree) {
        QEvent event(Theme::moduleChangeEvent());
        QCoreApplication::sendEvent(widget, &event);
        widget->update();
    }
}

void applyTint(QWidget* widget, const QColor& accent) {
    QPalette palette = widget->palette();
    // Disabled too: a switch that is on but disabled still shows the tint, dimmed by the switch itself.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Highlight, accent);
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
