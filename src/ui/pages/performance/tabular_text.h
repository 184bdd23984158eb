#pragma once
// One line of text whose digits all take the same width, so figures that change every few
// seconds do not jitter and line up from row to row (the font's own tabular figures cannot be
// asked for here). Drawn against its leading or trailing edge.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class TabularText : public QWidget {
    Q_OBJECT
public:
    TabularText(const QFont& font, const QColor& color, Qt::Alignment alignment, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }
    QFont font() const { return font_; }

    // The width of the text with every digit as wide as the widest one.
    qreal textWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal advance(QChar character) const;

    QString text_;
    QFont font_;
    QColor color_;
    Qt::Alignment alignment_;
    qreal digitWidth_;
};
