#pragma once
// Two single-line texts the plain label cannot draw: the greeting, whose sparkle emoji is drawn
// from the symbol font when no installed font has it, and a figure filled with a vertical
// gradient.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// A line of text, centred in its box. A trailing "✨" that no installed font can show is drawn
// as the sparkles symbol in the emoji's gold instead of an empty box.
class GreetingLabel : public QWidget {
    Q_OBJECT
public:
    GreetingLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // Whether the emoji is drawn from the symbol font.
    bool drawsSparkleSymbol() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text before the emoji, when the emoji is drawn as a symbol; else the whole text.
    QString lead() const;
    qreal fontSize() const;

    QString text_;
    bool emojiShows_;
};

// A line of text filled from `top` at its top to `bottom` at its bottom, centred in its box.
class GradientLabel : public QWidget {
    Q_OBJECT
public:
    GradientLabel(const QString& text, const QFont& font, QColor top, QColor bottom, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor top_;
    QColor bottom_;
};
