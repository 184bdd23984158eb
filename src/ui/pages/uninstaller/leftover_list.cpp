/*
 * Builds the scrolling detail column: a row for the application's bundle (symbol, middle-elided
 * path, size), a section title with a count, a "no leftovers" text, and a layout of LeftoverRow
 * widgets. showApp fills the bundle row. showLeftovers either updates the existing rows in place
 * or rebuilds them, and the list passes each row's selectionChanged and revealRequested on through
 * its own signals. rows_ holds the rows in the same order as rowsLayout_, and the content widget
 * is their parent.
 */
#include "ui/pages/uninstaller/leftover_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/files/display_path.h"
#include "core/files/fmt.h"
#include "ui/components/elided_label.h"
#include "ui/components/keyboard_scroll.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/components/tabular_text.h"
#include "ui/components/toggle_switch.h"
#include "ui/pages/uninstaller/app_list_model.h"
#include "ui/pages/uninstaller/leftover_row.h"
#include "ui/pages/uninstaller/symbol_button.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_view.h"
#include "ui/theme/tab_order.h"

namespace UninstallerPage {

namespace {
constexpr int sideMargin = 20;  // in line with the heading above
constexpr int symbolFrame = 20;
}

// home_ is kept only to hand to each LeftoverRow built later, which writes paths under it as "~".
LeftoverList::LeftoverList(std::string home, QWidget* parent) : QScrollArea(parent), home_(std::move(home)) {
    setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the content follow the viewport's width, and with the horizontal
    // bar off, long paths are elided rather than scrolled sideways.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyboardScroll::enable(this);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    SlimScrollBar::apply(this);

    auto* content = new QWidget(this);
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(sideMargin, 10, sideMargin, 12);
    column->setSpacing(0);

    auto* bundle = new QHBoxLayout;
    bundle->setContentsMargins(0, 4, 0, 4);
    bundle->setSpacing(8);
    auto* symbol = new SymbolView(QStringLiteral("app"), Qt::white, 13, QFont::Normal, content);
    // The fixed frame keeps the bundle path at the same left edge whatever width the symbol draws
    // at.
    symbol->setFixedWidth(symbolFrame);
    bundlePath_ = new ElidedLabel(Fonts::body(), Qt::white, Qt::ElideMiddle, content);
    bundleSize_ = new TabularLabel(Fonts::body(), Qt::white, content);
    bundle->addWidget(symbol, 0, Qt::AlignVCenter);
    bundle->addWidget(bundlePath_, 0, Qt::AlignVCenter);
    bundle->addStretch(1);
    bundle->addWidget(bundleSize_, 0, Qt::AlignVCenter);
    column->addLayout(bundle);

    column->addSpacing(14);
    sectionTitle_ = Labels::make(QString(), Fonts::subheadline(), SystemColor::secondaryLabel(), content);
    QFont titleFont = sectionTitle_->font();
    titleFont.setWeight(QFont::DemiBold);
    sectionTitle_->setFont(titleFont);
    column->addWidget(sectionTitle_);
    column->addSpacing(4);

    noLeftovers_ = Labels::make(QStringLiteral("Aucun fichier résiduel trouvé."), Fonts::body(),
                                SystemColor::secondaryLabel(), content);
    noLeftovers_->setContentsMargins(0, 4, 0, 4);
    column->addWidget(noLeftovers_);

    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(0);
    column->addLayout(rowsLayout_);
    // The final stretch keeps a short list at the top instead of spreading the rows over the
    // height.
    column->addStretch(1);
    setWidget(content);
    // Called with no leftovers so the page starts with the title "(0)" and the empty text showing.
    showLeftovers({});
}

void LeftoverList::showApp(const InstalledApp& app) {
    bundlePath_->setText(QString::fromStdString(Fmt::shownPath(app.url)));
    bundleSize_->setText(AppListModel::sizeText(app));  // as its row in the list, unknown included
}

void LeftoverList::showLeftovers(const std::vector<Leftover>& leftovers) {
    sectionTitle_->setText(QStringLiteral("Fichiers résiduels (%1)").arg(leftovers.size()));
    noLeftovers_->setVisible(leftovers.empty());

    // The four-iterator std::equal also compares lengths: for example, 3 leftovers against 2 rows
    // is false and leads to a rebuild. The same URLs in the same order update in place, and two
    // empty sequences compare equal.
    const bool sameRows = std::equal(leftovers.begin(), leftovers.end(), rows_.begin(), rows_.end(),
                                     [](const Leftover& leftover, const LeftoverRow* row) { return leftover.url == row->url(); });
    if (sameRows) {
        for (std::size_t i = 0; i < leftovers.size(); ++i) rows_[i]->showState(leftovers[i]);
        return;
    }
    // deleteLater waits for the event loop, so a row whose signal led here is not destroyed inside
    // its own emission; hide keeps it off screen until then.
    for (LeftoverRow* row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    for (const Leftover& leftover : leftovers) {
        // Rows are parented to the scroll content, the widget() set in the constructor.
        auto* row = new LeftoverRow(leftover, home_, widget());
        // The row starts with its switch: the ring shows in the list's margin.
        FocusRing::drawOver(row->selectionSwitch(), widget());
        connect(row, &LeftoverRow::selectionChanged, this, &LeftoverList::selectionChanged);
        connect(row, &LeftoverRow::revealRequested, this, &LeftoverList::revealRequested);
        rowsLayout_->addWidget(row);
        rows_.push_back(row);
    }
    // Read in the list, before the bar under it.
    std::vector<QWidget*> controls;
    // Each row adds its switch and then its reveal button, in row order; this is redone on every
    // rebuild because the new rows bring new widgets.
    for (LeftoverRow* row : rows_) controls.insert(controls.end(), {row->selectionSwitch(), row->revealButton()});
    TabOrder::placeAfter(this, controls);
}

} // namespace UninstallerPage
