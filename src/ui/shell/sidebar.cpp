#include "ui/shell/sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/shell/health_card.h"
#include "ui/shell/sidebar_groups.h"
#include "ui/shell/sidebar_row.h"
#include "ui/theme/brand_mark.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace {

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
    line->setContentsMargins(18, 46, 18, 18);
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
    entries->setContentsMargins(10, 0, 10, 0);
    entries->setSpacing(4);
    for (const SidebarGroup& group : SidebarGroups::all()) {
        if (!group.title.isEmpty()) entries->addWidget(groupHeader(group.title, list));
        for (Module module : group.modules) {
            auto* row = new SidebarRow(module, list);
            connect(row, &SidebarRow::chosen, this, &Sidebar::chosen);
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
}

void Sidebar::showSelection(Module module, bool animated) {
    for (SidebarRow* row : rows_) row->setSelected(row->module() == module, animated);
}

SidebarRow* Sidebar::row(Module module) const {
    for (SidebarRow* row : rows_)
        if (row->module() == module) return row;
    return nullptr;
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(0.22 * 255)));
}
