/*
 * A horizontal QSplitter whose handles are DividerHandle widgets: 5 px wide to make them easy to
 * grab, and each paints one 1 px line at 8% white in its middle. Neither pane can be dragged down
 * to nothing, because collapsing is turned off.
 */
#include "ui/pages/uninstaller/split_view.h"

#include <QPainter>

#include "ui/theme/palette.h"

namespace UninstallerPage {

namespace {

constexpr int grabWidth = 5;

class DividerHandle : public QSplitterHandle {
public:
    DividerHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // With grabWidth 5, width()/2 is 2, so the line sits at x = 2 with 2 px of grab area on
        // each side.
        painter.fillRect(QRect(width() / 2, 0, 1, height()), Palette::withOpacity(Qt::white, 0.08));
    }
};

} // namespace

SplitView::SplitView(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setHandleWidth(grabWidth);
    setChildrenCollapsible(false);
}

QSplitterHandle* SplitView::createHandle() { return new DividerHandle(orientation(), this); }

} // namespace UninstallerPage
