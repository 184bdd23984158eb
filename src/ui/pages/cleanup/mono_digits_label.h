#pragma once
// One line of text whose digits all take the width of the widest digit, so that sizes stacked in a
// column keep their digits lined up (the system font's own digits are proportional).
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class MonoDigitsLabel : public QWidget {
    Q_OBJECT
public:
    MonoDigitsLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal digitWidth() const;
    qreal textWidth() const;

    QString text_;
    QColor color_;
};
