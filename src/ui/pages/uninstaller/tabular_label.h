#pragma once
// One line of text whose digits all take the width of the widest digit, so that figures in a
// column line up and do not jitter when they change. The system font's digits are proportional
// and the toolkit here offers no switch for tabular figures, so the label sets each digit itself.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace UninstallerPage {

class TabularLabel : public QWidget {
    Q_OBJECT
public:
    TabularLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    QColor color() const { return color_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal advance(QChar character) const;
    qreal textWidth() const;

    QString text_;
    QColor color_;
    qreal digitWidth_ = 0;
};

} // namespace UninstallerPage
