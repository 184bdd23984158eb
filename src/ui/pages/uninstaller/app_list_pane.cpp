/*
 * Builds the left pane and ties it to UninstallerModel in both directions. Typing in the search
 * field sets the model's search; the model's filtered list fills AppListModel, and the model's
 * selection is mirrored in the list view. A pick the user makes in the view goes back to the model
 * through pickSelectedRow. showingModel_ marks the spans where the pane itself changes the view's
 * selection, so those changes are not sent back. A stack shows the scanning view while the model
 * loads.
 */
#include "ui/pages/uninstaller/app_list_pane.h"

#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "models/uninstaller/uninstaller_model.h"
#include "ui/components/scanning_view.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/pages/uninstaller/app_list_model.h"
#include "ui/pages/uninstaller/app_row_delegate.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"

namespace UninstallerPage {

namespace {

QLineEdit* makeSearchField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(QStringLiteral("Rechercher une appli"));
    field->setFont(Fonts::body());
    // The native focus rectangle is turned off; the style sheet's focus border marks focus
    // instead.
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The desktop's rounded-border field, in the dark appearance.
    field->setStyleSheet(QStringLiteral(
        "QLineEdit { background: rgba(255,255,255,0.07); border: 1px solid rgba(255,255,255,0.16);"
        " border-radius: 6px; padding: 3px 7px; color: white; selection-background-color: palette(highlight); }"
        "QLineEdit:focus { border: 1px solid palette(highlight); }"));
    return field;
}

QListView* makeList(QAbstractItemModel* rows, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setModel(rows);
    list->setItemDelegate(new AppRowDelegate(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the delegate's fixed height, so the view need not measure each row.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMouseTracking(true);
    list->setAutoFillBackground(false);
    // Neither the list nor its viewport fills a background, so the pane's own background shows
    // through.
    list->viewport()->setAutoFillBackground(false);
    SlimScrollBar::apply(list);
    // The list fills its pane, so its ring is drawn just inside its edges, where it shows.
    FocusRing::attach(list, [](const QWidget* control) { return FocusRing::within({QRectF(control->rect()), 10}); });
    list->setFocusPolicy(Qt::StrongFocus);  // a click focuses it too, so the arrow keys then move the selection
    return list;
}

} // namespace

AppListPane::AppListPane(UninstallerModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setMinimumWidth(minimumPaneWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    search_ = makeSearchField(this);
    auto* searchBox = new QVBoxLayout;
    searchBox->setContentsMargins(10, 10, 10, 10);
    searchBox->addWidget(search_);
    column->addLayout(searchBox);

    stack_ = new QStackedWidget(this);
    scanning_ = new ScanningView(QStringLiteral("Liste des applis…"), stack_);
    rows_ = new AppListModel(this);
    list_ = makeList(rows_, stack_);
    stack_->addWidget(scanning_);
    stack_->addWidget(list_);
    column->addWidget(stack_, 1);

    // textEdited fires only on the user's edits, not on setText, so writing the model's search
    // back below does not loop.
    connect(search_, &QLineEdit::textEdited, &model_, &UninstallerModel::setSearch);
    connect(&model_, &UninstallerModel::searchChanged, this, [this] {
        // The comparison leaves the field untouched when the model only echoes what the user
        // typed.
        if (search_->text() != model_.search()) search_->setText(model_.search());
    });
    connect(&model_, &UninstallerModel::filteredChanged, this, &AppListPane::showApps);
    connect(&model_, &UninstallerModel::selectedChanged, this, &AppListPane::showSelection);
    connect(&model_, &UninstallerModel::loadingChanged, this,
            [this] { stack_->setCurrentWidget(model_.loading() ? static_cast<QWidget*>(scanning_) : list_); });
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &AppListPane::pickSelectedRow);

    search_->setText(model_.search());
    // The loadingChanged handler only reacts to later changes, so the current loading state is
    // shown here.
    stack_->setCurrentWidget(model_.loading() ? static_cast<QWidget*>(scanning_) : list_);
    showApps();
}

bool AppListPane::showsScanning() const { return stack_->currentWidget() == scanning_; }

QSize AppListPane::sizeHint() const { return {idealPaneWidth, QWidget::sizeHint().height()}; }

void AppListPane::showApps() {
    // setApps may reset the rows. The guard keeps any selection change this causes from reaching
    // the model as a user pick, and showSelection then puts the model's selected row back.
    showingModel_ = true;
    rows_->setApps(model_.filtered());
    showingModel_ = false;
    showSelection();
}

void AppListPane::showSelection() {
    const std::optional<InstalledApp>& selected = model_.selected();
    const std::optional<int> row = selected ? rows_->rowOf(selected->url) : std::nullopt;
    QItemSelectionModel* selection = list_->selectionModel();
    showingModel_ = true;
    if (row) {
        const QModelIndex index = rows_->index(*row);
        // A row that is already selected is left alone, so an in-place size update does not scroll
        // the list.
        if (!selection->isSelected(index)) {
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            // scrollTo brings into view a row that was chosen elsewhere.
            list_->scrollTo(index);
        }
    } else {
        // The selected application may only be hidden by the search: the model keeps it.
        selection->clear();
    }
    showingModel_ = false;
}

void AppListPane::pickSelectedRow() {
    if (showingModel_) return;
    const QModelIndexList picked = list_->selectionModel()->selectedIndexes();
    if (picked.isEmpty()) {
        // The user emptied the selection, so the model drops its selected app.
        model_.select(std::nullopt);
        return;
    }
    // The row stands for the application of the whole list with the same bundle path.
    const std::string& url = rows_->apps().at(std::size_t(picked.first().row())).url;
    const std::vector<InstalledApp>& apps = model_.apps();
    auto app = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& listed) { return listed.url == url; });
    // If no app in the whole list has that path, the model's selection is left as it was.
    if (app != apps.end()) model_.select(*app);
}

} // namespace UninstallerPage
