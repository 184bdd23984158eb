#pragma once
// A borderless button that shows only a symbol: dim at rest, brighter under the pointer, white
// while pressed.
#include <QAbstractButton>

namespace UninstallerPage {

class SymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    SymbolButton(const QString& symbol, const QString& help, QWidget* parent = nullptr);

    QString symbol() const { return symbol_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString symbol_;
    bool hover_ = false;
};

} // namespace UninstallerPage
