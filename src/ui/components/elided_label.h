#pragma once
// One line of plain text that is shortened with an ellipsis (at the end, the start or the middle)
// when the layout gives it less room than the whole text needs. The line is the text as
// Text::oneLine gives it: line breaks inside show as spaces. A shortened line carries the whole
// line as its tooltip, unless the label is given details to tell, which are then its tooltip at
// any width.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(const QFont& font, const QColor& color, Qt::TextElideMode mode, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text as drawn at the current width.
    QString shownText() const;
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    // Plain text that says more than the line (and repeats what the line says): the tooltip,
    // shortened line or not, also shown when the label is reached with Tab (ReasonsFocus).
    // Empty: the tooltip is the whole line when it is shortened, and the label takes no focus.
    void setDetails(const QString& details);
    QString details() const { return details_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshToolTip();

    QString text_;
    QString line_;  // the text on one line
    QString details_;
    QColor color_;
    Qt::TextElideMode mode_;
};
