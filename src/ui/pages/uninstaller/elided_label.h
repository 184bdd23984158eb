#pragma once
// One line of plain text that shortens itself with an ellipsis when it lacks room; in the middle
// by default, so that both the start and the end of a long path stay readable. The full text is
// its tooltip.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace UninstallerPage {

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    ElidedLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr,
                Qt::TextElideMode mode = Qt::ElideMiddle);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString oneLine() const;

    QString text_;
    QColor color_;
    Qt::TextElideMode mode_;
};

} // namespace UninstallerPage
