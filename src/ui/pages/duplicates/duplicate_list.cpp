#include "ui/pages/duplicates/duplicate_list.h"

#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>

#include "ui/pages/duplicates/duplicate_row_delegate.h"
#include "ui/pages/duplicates/duplicate_rows.h"

namespace {

// Scroll bars that float over the content and show while it moves, as on the desktop the look
// was drawn for, so the cards keep the width of the bar below them.
class OverlayScrollBars : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ScrollBar_Transient) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

DuplicateList::DuplicateList(DuplicatesModel& model, QWidget* parent) : QListView(parent) {
    auto* style = new OverlayScrollBars;
    style->setParent(this);
    setStyle(style);
    verticalScrollBar()->setStyle(style);

    rows_ = new DuplicateRows(model, this);
    delegate_ = new DuplicateRowDelegate(*rows_, this);
    setModel(rows_);
    setItemDelegate(delegate_);

    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(20);
    setMouseTracking(true);

    connect(delegate_, &DuplicateRowDelegate::toggleRequested, rows_, &DuplicateRows::toggle);
    connect(delegate_, &DuplicateRowDelegate::revealRequested, this, [this](int row) {
        if (const FileEntry* file = rows_->file(row)) emit revealRequested(file->url);
    });
    // Moving files away rebuilds the rows; the list stays where the user was reading.
    connect(rows_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { keptScroll_ = verticalScrollBar()->value(); });
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] {
        doItemsLayout();
        verticalScrollBar()->setValue(keptScroll_);
    });
}

void DuplicateList::mouseMoveEvent(QMouseEvent* event) {
    delegate_->setPointer(event->position().toPoint());
    viewport()->update();
    QListView::mouseMoveEvent(event);
}

void DuplicateList::leaveEvent(QEvent* event) {
    delegate_->setPointer(std::nullopt);
    viewport()->update();
    QListView::leaveEvent(event);
}
