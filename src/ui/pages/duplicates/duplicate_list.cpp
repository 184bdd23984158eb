#include "ui/pages/duplicates/duplicate_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>

#include "ui/pages/duplicates/duplicate_row_delegate.h"
#include "ui/pages/duplicates/duplicate_rows.h"
#include "ui/theme/focus_ring.h"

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
    // The ring around the list says it has the focus; the delegate rings the current file's box.
    FocusRing::attach(this, [](const QWidget* list) {
        return FocusRing::Outline{QRectF(list->rect()), DuplicateRowDelegate::cardRadius};
    });
    setFocusPolicy(Qt::StrongFocus);  // a click focuses it too, so the keys then go on from there
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(20);
    setMouseTracking(true);

    connect(delegate_, &DuplicateRowDelegate::toggleRequested, rows_, &DuplicateRows::toggle);
    // The keys go on from the box last clicked.
    connect(delegate_, &DuplicateRowDelegate::toggleRequested, this, [this](int row) { setCurrentIndex(rows_->index(row)); });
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

QModelIndex DuplicateList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex landed = QListView::moveCursor(action, modifiers);
    if (!landed.isValid()) return landed;
    // A caption is no stop: the move goes on past it, the way it was going, or back when the
    // list ends there.
    const bool upwards = action == MoveUp || action == MovePageUp || action == MoveHome || action == MovePrevious ||
                         action == MoveLeft;
    const int count = rows_->rowCount();
    for (const int step : {upwards ? -1 : 1, upwards ? 1 : -1})
        for (int row = landed.row(); row >= 0 && row < count; row += step)
            if (rows_->row(row).kind == DuplicateRows::Kind::file) return rows_->index(row);
    return {};
}

void DuplicateList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const bool onFile = current.isValid() && rows_->file(current.row()) != nullptr;
    switch (event->key()) {
    case Qt::Key_Space:
        if (onFile) rows_->toggle(current.row());
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (onFile) emit revealRequested(rows_->file(current.row())->url);
        event->accept();
        return;
    default:
        QListView::keyPressEvent(event);
        // Back on the first file, the list shows its first caption too.
        if (currentIndex() != current && moveCursor(MoveHome, Qt::NoModifier) == currentIndex()) scrollToTop();
    }
}
