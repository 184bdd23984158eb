#pragma once
// The module a widget is drawn for, inherited from its ancestors like an environment value:
// the main window sets it on the page area, and every button, header and page below reads it.
#include <QEvent>

#include "ui/theme/module.h"

class QWidget;

namespace Theme {
// Sets the module for `widget` and everything below it. The subtree's highlight colour (the tint of
// switches, pickers and selections) becomes the module's accent; every widget of the subtree gets a
// `ModuleChangeEvent` and is repainted. Setting the module it already has changes nothing.
void setModule(QWidget* widget, Module module);
// Removes a module set on `widget` itself, so it inherits again.
void clearModule(QWidget* widget);
// The nearest module set on `widget` or one of its ancestors; `smartScan` where none is set.
Module moduleOf(const QWidget* widget);

// Sent to each widget of a subtree whose module changed, for widgets that keep module colours.
QEvent::Type moduleChangeEvent();
}
