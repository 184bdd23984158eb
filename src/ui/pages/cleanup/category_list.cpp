/*
 * Shows one CategoryGroup per category inside a scroll area, in a padded column with a hairline
 * between groups. setCategories updates the existing groups in place when the ids match in the
 * same order, and otherwise rebuilds them all. expanded_ remembers the open groups by id, fed by
 * each group's expandedChanged, so a rebuild reopens them. The list relays the groups' selection
 * and reveal signals and puts the groups' controls into the tab order.
 */
#include "ui/pages/cleanup/category_list.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/components/keyboard_scroll.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/pages/cleanup/category_group.h"
#include "ui/theme/palette.h"
#include "ui/theme/tab_order.h"

namespace {
// The list's content, inset from the page's edges, with a hairline between groups.
class GroupColumn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Palette::withOpacity(Qt::white, 0.07), 1));
        const auto groups = findChildren<CategoryGroup*>(Qt::FindDirectChildrenOnly);
        for (const CategoryGroup* group : groups) {
            // No line is drawn for hidden groups or for a group at the top margin. With the
            // 6-point top margin, the first group at y 6 gets none; each later group gets a line
            // half a point above its top.
            if (group->isHidden() || group->y() <= contentsMargins().top()) continue;
            const qreal y = group->y() - 0.5;
            painter.drawLine(QPointF(group->x(), y), QPointF(group->geometry().right() + 1, y));
        }
    }
};

bool sameIds(const std::vector<CategoryGroup*>& groups, const std::vector<CleanCategory>& categories) {
    // Order counts: the same ids in another order are treated as different and cause a rebuild.
    if (groups.size() != categories.size()) return false;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i]->id() != categories[i].id) return false;
    return true;
}
}

CategoryList::CategoryList(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the column follow the viewport's width.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyboardScroll::enable(this);
    viewport()->setAutoFillBackground(false);
    // Over the 28-point margin: the totals stay put when the bar comes and goes.
    SlimScrollBar::overlay(this);

    column_ = new GroupColumn;
    auto* outer = new QVBoxLayout(column_);
    outer->setContentsMargins(28, 6, 28, 12);
    outer->setSpacing(0);
    groupsLayout_ = new QVBoxLayout;
    groupsLayout_->setSpacing(0);
    outer->addLayout(groupsLayout_);
    outer->addStretch(1);
    setWidget(column_);
    column_->setAutoFillBackground(false);  // setWidget turns it on; the module backdrop shows through
}

CategoryGroup* CategoryList::group(const std::string& id) const {
    for (CategoryGroup* group : groups_)
        if (group->id() == id) return group;
    return nullptr;
}

void CategoryList::setCategories(const std::vector<CleanCategory>& categories) {
    if (!sameIds(groups_, categories)) {
        rebuild(categories);
        return;
    }
    // Equal ids keep each group's expansion and built rows; only their contents are refreshed.
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->setCategory(categories[i]);
}

void CategoryList::rebuild(const std::vector<CleanCategory>& categories) {
    for (CategoryGroup* group : groups_) {
        // The old groups are hidden and leave the layout now; deleteLater destroys them in the
        // event loop.
        group->hide();
        groupsLayout_->removeWidget(group);
        group->deleteLater();
    }
    groups_.clear();
    for (const CleanCategory& category : categories) {
        auto* group = new CategoryGroup(category, column_);
        // The group is opened before the connection below exists, so this emission is not
        // recorded, and its id is already in expanded_.
        group->setExpanded(expanded_.count(category.id) > 0);
        connect(group, &CategoryGroup::selectionToggled, this, &CategoryList::selectionToggled);
        connect(group, &CategoryGroup::revealRequested, this, &CategoryList::revealRequested);
        connect(group, &CategoryGroup::expandedChanged, this, [this](const std::string& id, bool open) {
            if (open) expanded_.insert(id);
            else expanded_.erase(id);
        });
        groupsLayout_->addWidget(group);
        groups_.push_back(group);
    }
    // The groups come after the page's footer, built before them: Tab reads them in the list, top
    // to bottom, ahead of the footer.
    std::vector<QWidget*> stops;
    for (CategoryGroup* group : groups_) {
        const std::vector<QWidget*> own = group->tabStops();
        stops.insert(stops.end(), own.begin(), own.end());
    }
    // The collected stops follow the list itself in Tab order: each group's chevron, switch and
    // opened rows' buttons, top to bottom.
    TabOrder::placeAfter(this, stops);
}
