#pragma once
// One line of plain text that never wraps. When the line is too wide it first shrinks, down to
// `minimumScale` of its font size, and is then cut with an ellipsis.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class FittedLabel : public QWidget {
    Q_OBJECT
public:
    FittedLabel(const QString& text, const QFont& font, const QColor& color, qreal minimumScale = 1.0,
                QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QFont font() const { return font_; }
    qreal minimumScale() const { return minimumScale_; }

    // The fraction of its font size the text is drawn at in `width`: 1 when it fits, else smaller,
    // never below `minimumScale`.
    qreal fittedScale(qreal width) const;
    QFont fittedFont(qreal width) const;
    // The text as drawn at `width`: whole, or cut with an ellipsis when even the smallest font is too wide.
    QString shownText(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor color_;
    qreal minimumScale_;
};
