/*
 * Assembles the duplicates page and keeps it in step with its DuplicatesModel. The constructor
 * builds a column of header, report banner, left-out lines and a stacked area holding the scanning
 * view, the empty state and the results. It then connects model signals to show methods that each
 * redraw one part from the model's current state. Each show method is called once at the end of
 * construction so the page starts out matching the model. Buttons in the header and bottom bar go
 * straight to model slots, except the folder choice and deletion, which first pass through a
 * folder picker or a confirmation dialog.
 */
#include "ui/pages/duplicates/duplicates_view.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/files/display_path.h"
#include "models/duplicates/duplicates_model.h"
#include "ui/components/bottom_bar.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/kept_focus.h"
#include "ui/components/page_header.h"
#include "ui/components/pick_folder.h"
#include "ui/components/reason_lines.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/components/standard_button.h"
#include "ui/desktop/desktop_services.h"
#include "ui/pages/duplicates/duplicate_list.h"
#include "ui/pages/duplicates/duplicates_texts.h"
#include "ui/pages/duplicates/size_picker.h"
#include "ui/theme/button_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/module_environment.h"

namespace {
constexpr int folderNameWidth = 180;  // a long folder name is shortened, never widening the header
}

// Delegates to the other constructor with a freshly made model, which that constructor then
// parents to this page.
DuplicatesView::DuplicatesView(QWidget* parent) : DuplicatesView(new DuplicatesModel, parent) {}

DuplicatesView::DuplicatesView(DuplicatesModel* model, QWidget* parent)
    : QWidget(parent), model_(model), reveal_([](const std::string& path) { Desktop::reveal(path); }) {
    // Parenting the model to the page ties the model's lifetime to the page's.
    model_->setParent(this);
    Theme::setModule(this, Module::duplicates);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // buildHeader creates the folder button, size picker and search button, which the connections
    // and the show calls below rely on.
    buildHeader();
    column->addWidget(header_);

    banner_ = new ReportBanner(CleanReport{}, this);
    column->addWidget(banner_);

    leftOutBox_ = new QWidget(this);
    auto* leftOutColumn = new QVBoxLayout(leftOutBox_);
    leftOutColumn->setContentsMargins(20, 8, 20, 0);
    leftOut_ = new ReasonLines(leftOutBox_);
    leftOutColumn->addWidget(leftOut_);
    column->addWidget(leftOutBox_);

    area_ = new QStackedWidget(this);
    scanning_ = new ScanningView(model_->status(), area_);
    // The empty state starts with no title or text; showArea fills them in according to whether a
    // search has run.
    empty_ = new EmptyState(QStringLiteral("square.on.square"), QString(), QString(), area_);
    area_->addWidget(scanning_);
    area_->addWidget(empty_);
    // buildResults creates list_ and the bottom bar, which the scanningChanged handler,
    // confirmDeletion and showTotals use.
    area_->addWidget(buildResults());
    column->addWidget(area_, 1);

    connect(model_, &DuplicatesModel::rootChanged, this, &DuplicatesView::showRoot);
    // Keeps the picker showing the model's threshold when the model changes it; a threshold
    // outside the three choices leaves the picker as it is.
    connect(model_, &DuplicatesModel::minSizeKBChanged, this, [this] { sizePicker_->setValue(model_->minSizeKB()); });
    connect(model_, &DuplicatesModel::scanningChanged, this, [this] {
        // The focus of the disabled button stays on the page, for the button again once the search ends.
        if (model_->scanning()) KeptFocus::hold(this, searchButton_);
        searchButton_->setEnabled(!model_->scanning());
        if (model_->scanning()) list_->scrollToTop();  // new results are read from the top
        showArea();
        // Focus goes back to the search button only after the button is enabled again and the area
        // has been switched.
        if (!model_->scanning()) KeptFocus::handTo(this, searchButton_);
    });
    connect(model_, &DuplicatesModel::statusChanged, this, [this] { scanning_->setMessage(model_->status()); });
    // The main area depends on scanning, on the groups and on whether a search has run, so each of
    // those signals calls showArea.
    connect(model_, &DuplicatesModel::groupsChanged, this, &DuplicatesView::showArea);
    connect(model_, &DuplicatesModel::hasScannedChanged, this, &DuplicatesView::showArea);
    connect(model_, &DuplicatesModel::reportChanged, this, &DuplicatesView::showReport);
    connect(model_, &DuplicatesModel::leftOutChanged, this, &DuplicatesView::showLeftOut);
    // The left-out lines also hang on whether a search is running, so both signals refresh them.
    connect(model_, &DuplicatesModel::scanningChanged, this, &DuplicatesView::showLeftOut);
    // The totals depend on the groups for the summary and on the selection for the delete button,
    // so both signals refresh them.
    connect(model_, &DuplicatesModel::groupsChanged, this, &DuplicatesView::showTotals);
    connect(model_, &DuplicatesModel::selectionChanged, this, &DuplicatesView::showTotals);

    showRoot();
    showReport();
    showLeftOut();
    showArea();
    showTotals();
}

void DuplicatesView::buildHeader() {
    header_ = new PageHeader(QStringLiteral("Doublons"),
                             QStringLiteral("Fichiers identiques au bit près (empreinte SHA-256)."), this);

    folderButton_ = new StandardButton(QString(), header_);
    ButtonLabel::setSymbol(folderButton_, QStringLiteral("folder"));
    // Caps the folder name at folderNameWidth so a long name cannot widen the header.
    ButtonLabel::setMaximumTextWidth(folderButton_, folderNameWidth);
    connect(folderButton_, &QPushButton::clicked, this, &DuplicatesView::chooseFolder);
    header_->addTrailing(folderButton_);

    sizePicker_ = new SizePicker(header_);
    sizePicker_->setValue(model_->minSizeKB());
    // Only a choice made in the picker reaches the model; the model's own changes come back
    // through setValue, which emits nothing.
    connect(sizePicker_, &SizePicker::valueChosen, model_, &DuplicatesModel::setMinSizeKB);
    header_->addTrailing(sizePicker_);

    searchButton_ = new QPushButton(QStringLiteral("Rechercher"), header_);
    ButtonLabel::setSymbol(searchButton_, QStringLiteral("magnifyingglass"));
    GlowButtonStyle::apply(searchButton_);
    // The model runs the search; the button's enabled state then follows scanningChanged.
    connect(searchButton_, &QPushButton::clicked, model_, &DuplicatesModel::scan);
    header_->addTrailing(searchButton_);
}

QWidget* DuplicatesView::buildResults() {
    results_ = new QWidget(area_);
    auto* column = new QVBoxLayout(results_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* listBox = new QHBoxLayout;
    listBox->setContentsMargins(20, 6, 20, 0);
    list_ = new DuplicateList(*model_, results_);
    connect(list_, &DuplicateList::revealRequested, this, [this](const std::string& path) {
        // reveal_ is checked first because setRevealer may have been given an empty function.
        if (reveal_) reveal_(path);
    });
    listBox->addWidget(list_);
    column->addLayout(listBox, 1);

    auto* bar = new BottomBar(results_);
    summary_ = Labels::make(QString(), Fonts::headline(), Qt::white, bar);
    bar->addWidget(summary_);
    bar->addStretch();
    keepOriginals_ = new StandardButton(QStringLiteral("Garder les originaux"), bar);
    connect(keepOriginals_, &QPushButton::clicked, model_, &DuplicatesModel::selectCopies);
    bar->addWidget(keepOriginals_);
    deselectAll_ = new StandardButton(QStringLiteral("Tout désélectionner"), bar);
    connect(deselectAll_, &QPushButton::clicked, model_, &DuplicatesModel::clearSelection);
    bar->addWidget(deselectAll_);
    // The delete button gets no label here; showTotals sets its text and enabled state.
    delete_ = new QPushButton(bar);
    GlowButtonStyle::apply(delete_);
    connect(delete_, &QPushButton::clicked, this, &DuplicatesView::confirmDeletion);
    bar->addWidget(delete_);
    column->addWidget(bar);
    return results_;
}

QWidget* DuplicatesView::shownArea() const { return area_->currentWidget(); }

void DuplicatesView::chooseFolder() {
    const std::string& root = model_->root();
    // An empty root opens the picker with no start folder; cancelling the picker leaves the root
    // unchanged.
    const auto chosen = FS::pickFolder(root.empty() ? std::nullopt : std::optional<std::string>(root), this);
    if (chosen) model_->setRoot(*chosen);
}

void DuplicatesView::confirmDeletion() {
    // With nothing selected there is nothing to confirm; showTotals also keeps the button disabled
    // in that case.
    if (model_->selection().empty()) return;
    if (!ConfirmDialog::ask(this, DuplicatesTexts::confirmTitle(model_->selection().size()),
                            DuplicatesTexts::confirmMessage(), DuplicatesTexts::confirmAction()))
        return;
    // The move runs here and now; the pointer says the page is busy until every file is handled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The move disables its button, or takes the whole list away: the keyboard comes back to the
    // groups left, or to the search when none is.
    KeptFocus::hold(this, results_);
    model_->trashSelected();
    KeptFocus::handTo(this, {list_, searchButton_});
    // Pairs with setOverrideCursor above; every path that reaches trashSelected also passes here,
    // so the wait cursor is always taken away again.
    QApplication::restoreOverrideCursor();
}

void DuplicatesView::showRoot() {
    const std::string& root = model_->root();
    // The button shows only the folder's name, while the tool tip carries the whole path written
    // against the home folder.
    folderButton_->setText(QString::fromStdString(Fmt::shownName(root)));
    folderButton_->setToolTip(QString::fromStdString(Fmt::shownPath(root, model_->roots().home)));
}

void DuplicatesView::showArea() {
    // A running search wins over any results still held; with no groups, the text tells a page
    // that has never searched apart from a search that found nothing.
    if (model_->scanning()) {
        area_->setCurrentWidget(scanning_);
    } else if (model_->groups().empty()) {
        if (model_->hasScanned())
            empty_->setContent(QStringLiteral("square.on.square"), QStringLiteral("Aucun doublon"),
                               QStringLiteral("Ce dossier ne contient pas de fichiers en double."));
        else
            empty_->setContent(QStringLiteral("square.on.square"), QStringLiteral("Chercher des doublons"),
                               QStringLiteral("Commencez par Téléchargements, c'est là qu'il y en a le plus."));
        area_->setCurrentWidget(empty_);
    } else {
        area_->setCurrentWidget(results_);
    }
}

void DuplicatesView::showReport() {
    const auto& report = model_->report();
    // The banner is updated only when a report exists and is otherwise hidden, keeping its last
    // report.
    if (report) banner_->setReport(*report);
    banner_->setVisible(report.has_value());
}

void DuplicatesView::showLeftOut() {
    // They belong to the results, hidden like them while a search runs.
    leftOut_->setLines(model_->scanning() ? std::vector<std::string>{}
                                          : DuplicatesTexts::leftOutLines(model_->leftOut(), model_->roots().home));
    // The box hides whenever no line is left, whether a search is running or the last search
    // compared every file.
    leftOutBox_->setVisible(!leftOut_->lines().empty());
}

void DuplicatesView::showTotals() {
    summary_->setText(DuplicatesTexts::summary(model_->groups().size(), model_->totalWasted()));
    // The delete label names the selected size, and the button is enabled only while something is
    // selected.
    delete_->setText(DuplicatesTexts::deleteLabel(model_->selectedSize()));
    delete_->setEnabled(!model_->selection().empty());
}
