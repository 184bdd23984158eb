#pragma once
// Text whose digits all take the width of the widest digit, so a figure keeps its width as its
// value changes (the font's own tabular figures cannot be asked for here).
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

namespace FixedDigits {
qreal width(const QFont& font, const QString& text);
// Draws `text` in the painter's font and pen, placed in `rect` by `alignment` (horizontal and vertical).
void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text);
}

// A one-line label drawn with fixed-width digits.
class FixedDigitsLabel : public QWidget {
    Q_OBJECT
public:
    FixedDigitsLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor color_;
};
