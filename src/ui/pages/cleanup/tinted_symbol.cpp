/*
 * Colours the symbol with the accent of the module found from its parent. It re-reads the accent
 * on a module change event or on reparenting, since a new parent can belong to another module.
 */
#include "ui/pages/cleanup/tinted_symbol.h"

#include "ui/theme/module_environment.h"

TintedSymbol::TintedSymbol(const QString& symbol, qreal size, QWidget* parent)
    : SymbolView(symbol, Theme::moduleOf(parent).accent(), size, QFont::Normal, parent) {}

bool TintedSymbol::event(QEvent* event) {
    if (event->type() == Theme::moduleChangeEvent() || event->type() == QEvent::ParentChange)
        setColor(Theme::moduleOf(this).accent());
    return SymbolView::event(event);
}
