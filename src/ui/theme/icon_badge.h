#pragma once
// A symbol in white on a rounded square shaded from its colour (top left) to the colour at 0.7
// opacity (bottom right), with a soft shadow of the colour below it.
#include <QColor>
#include <QString>
#include <QWidget>

class IconBadge : public QWidget {
    Q_OBJECT
public:
    IconBadge(QString symbol, QColor color, qreal size, QWidget* parent = nullptr);
    // A badge that shows the symbol and accent of the module it is drawn for, following changes.
    static IconBadge* forModule(qreal size, QWidget* parent = nullptr);

    QString symbol() const;
    QColor color() const;
    qreal badgeSize() const { return size_; }
    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString symbol_;
    QColor color_;
    qreal size_;
    bool followsModule_ = false;
};
