#pragma once
// One line of plain text that is shortened with an ellipsis (at the end, the start or the middle)
// when the space the layout gives it is too narrow for the whole text. Line breaks inside the text
// show as spaces.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(QString text, QFont font, QColor color, Qt::TextElideMode mode, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString text_;
    QString line_;  // the text on one line
    QColor color_;
    Qt::TextElideMode mode_;
};
