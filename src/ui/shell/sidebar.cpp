/*
 * Builds the main window's left column: the brand header, a scrolling list of rows made from
 * SidebarGroups, and the health card in the footer. Every way of picking a module (a click, a
 * row's arrow or Home/End keys, a Ctrl shortcut) ends in the chosen signal. The sidebar never
 * changes its own selection; it waits for showSelection. rows_ holds the rows in sidebar order,
 * and every index used by chooseAt and selectedIndex counts in it. The selection itself is read
 * back from the rows.
 */
#include "ui/shell/sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/shell/health_card.h"
#include "ui/shell/sidebar_groups.h"
#include "ui/shell/sidebar_row.h"
#include "ui/theme/brand_mark.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace {

// Room above the first row for its focus ring, inside the scrolling list: taken from the header.
constexpr int ringRoom = int(FocusRing::reach + 0.5);

QLabel* groupHeader(const QString& title, QWidget* parent) {
    auto* header = new QLabel(SidebarGroups::header(title), parent);
    header->setObjectName(QStringLiteral("groupHeader"));
    QFont font = Fonts::system(10.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    header->setFont(font);
    QPalette colours = header->palette();
    colours.setColor(QPalette::WindowText, Palette::textFaint());
    header->setPalette(colours);
    header->setContentsMargins(12, 14, 12, 4);
    return header;
}

QWidget* brandHeader(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* line = new QHBoxLayout(header);
    // The bottom margin gives up ringRoom pixels, the ring's reach rounded to whole pixels. The
    // list's top margin adds them back inside the scroll area, so the gap looks the same while the
    // first row's ring is not clipped.
    line->setContentsMargins(18, 46, 18, 18 - ringRoom);
    line->setSpacing(10);
    line->addWidget(new BrandMark(30, header));
    auto* name = new QLabel(QStringLiteral("Tessora"), header);
    name->setFont(Fonts::rounded(20, QFont::Bold));
    line->addWidget(name, 1);
    return header;
}

} // namespace

Sidebar::Sidebar(SystemMonitor& monitor, QWidget* parent) : QWidget(parent) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(brandHeader(this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);  // a frame, not a Tab stop: it has no focus to show
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(10, ringRoom, 10, 0);
    entries->setSpacing(4);
    // Each titled group gets a header (the untitled first one gets none), then one row per module.
    // rows_ receives the rows in the same order that Ctrl+number and chooseAt count in.
    for (const SidebarGroup& group : SidebarGroups::all()) {
        if (!group.title.isEmpty()) entries->addWidget(groupHeader(group.title, list));
        for (Module module : group.modules) {
            auto* row = new SidebarRow(module, list);
            connect(row, &SidebarRow::chosen, this, [this](Module chosen) {
                // This runs before the focus line below. If a listener already called
                // showSelection during the emit, the newly selected row gets the focus; otherwise
                // the previous selection does.
                emit this->chosen(chosen);
                // A click focuses the sidebar too, so the arrow keys then move the selection.
                if (SidebarRow* selected = selectedRow()) selected->setFocus(Qt::MouseFocusReason);
            });
            // With no row selected, selectedIndex is rows_.size(). Up then chooses the last row,
            // and Down asks for an index past the end, which chooseAt drops.
            connect(row, &SidebarRow::stepRequested, this, [this](int step) { chooseAt(selectedIndex() + step); });
            connect(row, &SidebarRow::endRequested, this,
                    [this](bool last) { chooseAt(last ? std::ptrdiff_t(rows_.size()) - 1 : 0); });
            entries->addWidget(row);
            rows_.push_back(row);
        }
    }
    entries->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turns it on; the sidebar's own shade shows through
    column->addWidget(scroll, 1);

    auto* footer = new QWidget(this);
    auto* padding = new QVBoxLayout(footer);
    padding->setContentsMargins(12, 12, 12, 12);
    healthCard_ = new HealthCard(monitor, footer);
    padding->addWidget(healthCard_);
    column->addWidget(footer);
    // Called last because it counts rows_ to decide how many number shortcuts to make.
    addShortcuts();
}

void Sidebar::addShortcuts() {
    // The sidebar's own, not the window's: a sheet over the window keeps them from the content.
    const auto add = [this](QKeyCombination keys, auto choose) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, choose);
    };
    // At most nine number shortcuts, one for each of the first rows. With the seven modules
    // listed, Ctrl+8 and Ctrl+9 are never made.
    for (std::size_t i = 0; i < rows_.size() && i < 9; ++i)
        add(Qt::CTRL | Qt::Key(Qt::Key_1 + int(i)), [this, i] { chooseAt(std::ptrdiff_t(i)); });
    // Page Up and Page Down step without wrapping: on the first row, Ctrl+Page Up asks for -1,
    // which chooseAt drops.
    add(Qt::CTRL | Qt::Key_PageUp, [this] { chooseAt(selectedIndex() - 1); });
    add(Qt::CTRL | Qt::Key_PageDown, [this] { chooseAt(selectedIndex() + 1); });
}

// Returns the position of the first selected row, or rows_.size() when none is selected; callers
// compare with the size instead of checking for -1.
std::ptrdiff_t Sidebar::selectedIndex() const {
    const auto found = std::find_if(rows_.begin(), rows_.end(), [](const SidebarRow* row) { return row->isSelected(); });
    return found - rows_.begin();
}

SidebarRow* Sidebar::selectedRow() const {
    const std::ptrdiff_t index = selectedIndex();
    return index < std::ptrdiff_t(rows_.size()) ? rows_[std::size_t(index)] : nullptr;
}

void Sidebar::chooseAt(std::ptrdiff_t index) {
    // Indexes from stepping past either end or from an empty list are dropped silently. An index
    // in range only emits; the highlight moves when showSelection is called.
    if (index < 0 || index >= std::ptrdiff_t(rows_.size())) return;
    emit chosen(rows_[std::size_t(index)]->module());
}

void Sidebar::showSelection(Module module, bool animated) {
    // Focus is checked before any policy changes, so the focus moves with the selection only when
    // a row of the sidebar already held it.
    const bool focused = std::any_of(rows_.begin(), rows_.end(), [](const SidebarRow* row) { return row->hasFocus(); });
    for (SidebarRow* row : rows_) row->setSelected(row->module() == module, animated);
    // Only the selected row is a stop, so Tab passes over the sidebar in one step; the focus
    // moves with the selection.
    SidebarRow* selected = row(module);
    if (selected) {
        selected->setFocusPolicy(Qt::StrongFocus);
        if (focused) selected->setFocus(Qt::OtherFocusReason);
    }
    // Every other row stops being a Tab stop. A module with no row therefore leaves the sidebar
    // with no stop at all.
    for (SidebarRow* row : rows_)
        if (row != selected) row->setFocusPolicy(Qt::NoFocus);
}

// A linear search through rows_; returns null for a module that has no row.
SidebarRow* Sidebar::row(Module module) const {
    for (SidebarRow* row : rows_)
        if (row->module() == module) return row;
    return nullptr;
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black at 22% opacity (0.22 × 255 rounds to 56) darkens whatever the window draws behind the
    // column.
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.22 * 255)));
}
