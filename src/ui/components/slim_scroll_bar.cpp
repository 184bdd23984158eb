/*
 * Offers two ways to slim a vertical bar. apply restyles the area's own bar with a style sheet.
 * overlay creates a FloatingBar child that sits over the area's right edge and mirrors the area's
 * hidden bar. The floating bar copies the range and steps on each rangeChanged and keeps its value
 * in step with the inner bar in both directions. An event filter moves it to the right edge again
 * on every resize of the area.
 */
#include "ui/components/slim_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace {

constexpr int barWidth = 10;

void styleSlim(QScrollBar* bar) {
    bar->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 0.25); border-radius: 4px; min-height: 32px; }"
        "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed { background: rgba(255, 255, 255, 0.4); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

// A slim bar laid over the area's right edge, driving the area's own (hidden) scroll bar.
class FloatingBar : public QScrollBar {
public:
    explicit FloatingBar(QAbstractScrollArea* area) : QScrollBar(Qt::Vertical, area), area_(area) {
        setObjectName(QString::fromLatin1(SlimScrollBar::floatingName));
        styleSlim(this);
        QScrollBar* inner = area->verticalScrollBar();
        connect(inner, &QScrollBar::rangeChanged, this, [this, inner] { mirror(inner); });
        // These two valueChanged connections form a loop. It ends because setValue emits
        // valueChanged only when the value actually changes.
        connect(inner, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
        connect(this, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
        // Hiding the inner bar keeps the content full width; its value still scrolls the content,
        // driven from the floating bar.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->installEventFilter(this);
        mirror(inner);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The base result is returned, so the resize still reaches the area.
        if (watched == area_ && event->type() == QEvent::Resize) place();
        return QScrollBar::eventFilter(watched, event);
    }

private:
    // Takes the inner bar's range and steps; shown only while there is something to scroll.
    void mirror(const QScrollBar* inner) {
        setRange(inner->minimum(), inner->maximum());
        setPageStep(inner->pageStep());
        setSingleStep(inner->singleStep());
        // When the content fits, the range collapses, e.g. to 0..0, and the bar hides.
        setVisible(inner->maximum() > inner->minimum());
    }

    void place() {
        setGeometry(area_->width() - barWidth, 0, barWidth, area_->height());
        // Raised so it stays above the viewport, which is also a child of the area.
        raise();
    }

    QAbstractScrollArea* area_;
};

} // namespace

namespace SlimScrollBar {

void apply(QAbstractScrollArea* area) { styleSlim(area->verticalScrollBar()); }

QScrollBar* overlay(QAbstractScrollArea* area) { return new FloatingBar(area); }

} // namespace SlimScrollBar
