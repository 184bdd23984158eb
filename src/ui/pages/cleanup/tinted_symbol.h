#pragma once
// A symbol in the tint of the module it is drawn for, following module changes.
#include "ui/theme/symbol_view.h"

class TintedSymbol : public SymbolView {
    Q_OBJECT
public:
    TintedSymbol(const QString& symbol, qreal size, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};
