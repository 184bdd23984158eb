/*
 * Shows the large-files rows in a flat QTreeView set up as a non-editable table with row-wide,
 * multi-row selection, its own FileTableModel, header and cell delegate. The page fills it through
 * setEntries and showSelection, which raise quiet_ around their own selection changes, so
 * selectionEdited reports only changes the user makes. Double clicks and the context menu go
 * through targetsOf to decide which files they act on, then emit revealRequested. While a context
 * menu is open, menuRows_ holds the rows that drawRow outlines. drawRow paints the rounded row
 * band itself and then hands each cell to the delegate.
 */
#include "ui/pages/largefiles/file_table.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "ui/components/slim_scroll_bar.h"
#include "ui/pages/largefiles/file_cell_delegate.h"
#include "ui/pages/largefiles/file_table_header.h"
#include "ui/pages/largefiles/file_table_model.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
// Corner radius of the row band, and the fixed widths of the Modified and Size columns.
constexpr qreal rowRadius = 5;
constexpr int modifiedWidth = 110;
constexpr int sizeWidth = 90;
}

// The model is parented to the table, so it lives exactly as long as the view.
FileTable::FileTable(QWidget* parent) : QTreeView(parent), rows_(new FileTableModel(this)) {
    setModel(rows_);
    setHeader(new FileTableHeader(this));
    setItemDelegate(new FileCellDelegate(this));
    // No expand arrows and no indentation, so the first column starts at the band's left edge like
    // the others.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    // No horizontal scrolling: Name and Folder stretch, so all columns are fitted into the visible
    // width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    SlimScrollBar::apply(this);
    // The selection brightens with the focus, but with no row selected nothing would show it: a
    // ring just inside the table's edges, where it is never cut off, shows it always.
    FocusRing::attach(this, [](const QWidget* control) { return FocusRing::within({QRectF(control->rect()), 10}); });
    setFocusPolicy(Qt::StrongFocus);  // a click focuses it too, so the arrow keys then move the selection

    QHeaderView* columns = header();
    // The last section is Size, which keeps its fixed width; the width left over is shared by the
    // two stretching columns, each at least 60 pixels.
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(60);
    columns->setSectionResizeMode(FileTableModel::Name, QHeaderView::Stretch);
    columns->setSectionResizeMode(FileTableModel::Folder, QHeaderView::Stretch);
    columns->setSectionResizeMode(FileTableModel::Modified, QHeaderView::Fixed);
    columns->setSectionResizeMode(FileTableModel::Size, QHeaderView::Fixed);
    columns->resizeSection(FileTableModel::Modified, modifiedWidth);
    columns->resizeSection(FileTableModel::Size, sizeWidth);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // quiet_ is true only while setEntries or showSelection apply the page's own selection, so
        // those changes are not echoed back to it.
        if (!quiet_) emit selectionEdited(selectedUrls());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click below the last row gives an invalid index and reveals nothing.
        if (index.isValid()) emit revealRequested(targetsOf(index.row()));
    });
}

void FileTable::setEntries(std::vector<FileEntry> entries, std::string home, const std::set<std::string>& selection) {
    // Any selection change the model reset causes is kept silent, so the page's selection is not
    // overwritten before it is applied again just below.
    quiet_ = true;
    rows_->setEntries(std::move(entries), std::move(home));
    quiet_ = false;
    showSelection(selection);
}

void FileTable::showSelection(const std::set<std::string>& selection) {
    // Returns early when the table already shows this set, which also ends the round trip from a
    // user edit through the page back to here.
    if (selection == selectedUrls()) return;
    QItemSelection rows;
    for (const std::string& url : selection) {
        const int row = rows_->rowOf(url);
        // Locations no longer in the table (rowOf gives -1) are skipped; each kept row is selected
        // across all its columns so it counts as a selected row.
        if (row >= 0) rows.select(rows_->index(row, 0), rows_->index(row, FileTableModel::ColumnCount - 1));
    }
    quiet_ = true;
    // ClearAndSelect replaces the whole selection, so an empty set clears it.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    quiet_ = false;
}

std::set<std::string> FileTable::selectedUrls() const {
    std::set<std::string> urls;
    // selectedRows lists only rows whose every column is selected, which row selection and
    // showSelection both guarantee.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        urls.insert(rows_->entries()[std::size_t(index.row())].url);
    return urls;
}

std::vector<std::string> FileTable::targetsOf(int row) const {
    // A row outside the table gives no targets, and openMenuFor then opens nothing.
    if (row < 0 || row >= rows_->rowCount()) return {};
    const auto& entries = rows_->entries();
    // A row outside the selection is acted on alone, whatever else is selected.
    if (!selectionModel()->isRowSelected(row, QModelIndex())) return {entries[std::size_t(row)].url};
    std::vector<int> selected;
    for (const QModelIndex& index : selectionModel()->selectedRows()) selected.push_back(index.row());
    // selectedRows follows the order rows were selected in; sorting gives table order, e.g.
    // selecting row 5 then row 2 yields rows 2, 5.
    std::sort(selected.begin(), selected.end());
    std::vector<std::string> urls;
    for (int r : selected) urls.push_back(entries[std::size_t(r)].url);
    return urls;
}

void FileTable::openMenuFor(int row, const QPoint& globalPos) {
    const std::vector<std::string> targets = targetsOf(row);
    if (targets.empty()) return;
    // Targets are mapped back to rows so drawRow can outline each row the menu acts on.
    for (const std::string& url : targets) menuRows_.push_back(rows_->rowOf(url));
    viewport()->update();

    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("Afficher dans le Finder")), &QAction::triggered, this,
            [this, targets] { emit revealRequested(targets); });
    // exec blocks until the menu closes, so the outline is cleared and repainted once it is gone.
    menu.exec(globalPos);
    menuRows_.clear();
    viewport()->update();
}

void FileTable::mousePressEvent(QMouseEvent* event) {
    // A right click opens the menu for the row under it and leaves the selection alone.
    if (event->button() == Qt::RightButton) {
        // Accepting stops QTreeView from moving the selection; the context menu event still
        // follows and opens the menu.
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void FileTable::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    // A right click on empty space opens no menu.
    if (!index.isValid()) return;
    openMenuFor(index.row(), event->globalPos());
}

void FileTable::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    // The band spans the whole viewport width, inset by half a pixel so the antialiased edges fall
    // on pixel centres.
    const QRectF band(0.5, option.rect.top() + 0.5, viewport()->width() - 1.0, option.rect.height() - 1.0);
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (selected) {
        const QColor accent = palette().color(QPalette::Active, QPalette::Highlight);
        // The selection is drawn in full accent only while the table has focus, and at 55% opacity
        // otherwise.
        painter->setBrush(hasFocus() ? accent : Palette::withOpacity(accent, 0.55));
        painter->drawPath(Shapes::continuousRect(band, rowRadius));
    } else if (row % 2 == 1) {
        painter->setBrush(Palette::withOpacity(Qt::white, 0.035));
        painter->drawPath(Shapes::continuousRect(band, rowRadius));
    }
    // The outline is drawn on top of any fill, so a selected row under an open menu shows both.
    if (std::find(menuRows_.begin(), menuRows_.end(), row) != menuRows_.end()) {
        const QColor accent = palette().color(QPalette::Active, QPalette::Highlight);
        Shapes::strokeInside(*painter, band, rowRadius, accent, 2);
    }
    painter->restore();

    for (int column = 0; column < FileTableModel::ColumnCount; ++column) {
        QStyleOptionViewItem cell = option;
        // Each cell's rect comes from the header's current section geometry, so cells follow the
        // stretched column widths.
        cell.rect = QRect(header()->sectionViewportPosition(column), option.rect.top(), header()->sectionSize(column),
                          option.rect.height());
        // The Selected flag is forced to match the whole row, so the delegate picks the colours
        // that read on the band painted above.
        cell.state.setFlag(QStyle::State_Selected, selected);
        const QModelIndex at = rows_->index(row, column);
        itemDelegateForIndex(at)->paint(painter, cell, at);
    }
}
