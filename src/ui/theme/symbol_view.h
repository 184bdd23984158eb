#pragma once
// A symbol placed in a layout, sized like text of the given size.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(QString symbol, QColor color, qreal size, QFont::Weight weight = QFont::Normal, QWidget* parent = nullptr);

    QString symbol() const { return symbol_; }
    QColor color() const { return color_; }
    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    QColor color_;
    qreal size_;
    QFont::Weight weight_;
};
