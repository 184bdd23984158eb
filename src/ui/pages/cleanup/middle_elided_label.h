#pragma once
// A name on one line that gives way to its neighbours: when it does not fit, its middle is
// replaced by an ellipsis, so both its start and its extension stay readable.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class MiddleElidedLabel : public QWidget {
    Q_OBJECT
public:
    MiddleElidedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // What is drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor color_;
};
