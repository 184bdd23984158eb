#pragma once
// Text whose digits all take the width of the widest digit, so figures line up from row to row and
// keep their width as their value changes (the system font's digits are proportional and the
// toolkit cannot switch its tabular forms on). Everything but the digits keeps its own spacing.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace TabularText {
qreal width(const QFont& font, const QString& text);
// Draws `text` on one line in the painter's font and pen, placed in `rect` by `alignment`
// (left, right or centre; always centred vertically).
void paint(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text);
}

// A one-line label drawn with tabular digits against its trailing edge, centred vertically, so the
// last digits of a column of figures sit under one another.
class TabularLabel : public QWidget {
    Q_OBJECT
public:
    TabularLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }
    qreal textWidth() const { return TabularText::width(font(), text_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
};
