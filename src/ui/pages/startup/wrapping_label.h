#pragma once
// Plain text over as many lines as it needs, wrapped between words and, for a word longer than a
// line (a long path or label), inside the word, so it never widens the page.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QTextLayout;

class WrappingLabel : public QWidget {
    Q_OBJECT
public:
    WrappingLabel(QString text, QFont font, QColor color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out in lines of `width`; gives the height used.
    qreal layOut(QTextLayout& layout, qreal width) const;

    QString text_;
    QColor color_;
};
