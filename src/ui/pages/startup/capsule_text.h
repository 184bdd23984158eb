#pragma once
// A short text on a filled capsule: the start badge of a job row and the count of a section.
#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QString>
#include <QWidget>

class QPainter;

class CapsuleText : public QWidget {
    Q_OBJECT
public:
    CapsuleText(QString text, QFont font, QColor textColor, QColor fill, QMarginsF padding, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QColor textColor() const { return textColor_; }
    QColor fill() const { return fill_; }

    // The capsule around `text` set in `font` with `padding` around the text's line.
    static QSizeF size(const QString& text, const QFont& font, const QMarginsF& padding);
    // Draws the capsule filling `rect`, the text centred in it.
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      const QColor& textColor, const QColor& fill);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor textColor_;
    QColor fill_;
    QMarginsF padding_;
};
