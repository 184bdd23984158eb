/*
 * Builds the cache-cleaner page around a CacheModel that it parents to itself. User actions go to
 * the model: scan, selection toggles, and a clean after confirmation. The model's signals come
 * back into showCategories, showState and showReport, which refresh the list, the stacked content,
 * the buttons and the report banner. showState alone decides between the empty state, the scanning
 * view and the results. Reveal requests go through a replaceable function that defaults to the
 * desktop's reveal.
 */
#include "ui/pages/cleanup/cache_cleaner_view.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/files/fs.h"
#include "models/cleanup/cache_model.h"
#include "ui/components/activity_spinner.h"
#include "ui/components/bottom_bar.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/full_disk_access_banner.h"
#include "ui/components/kept_focus.h"
#include "ui/components/page_header.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/desktop/desktop_services.h"
#include "ui/pages/cleanup/category_list.h"
#include "ui/pages/cleanup/cleanup_texts.h"
#include "ui/theme/button_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

// Both public constructors hand a new model to the private one, which takes ownership.
CacheCleanerView::CacheCleanerView(QWidget* parent) : CacheCleanerView(new CacheModel, parent) {}

CacheCleanerView::CacheCleanerView(SystemRoots roots, QWidget* parent)
    : CacheCleanerView(new CacheModel(std::move(roots)), parent) {}

CacheCleanerView::CacheCleanerView(CacheModel* model, QWidget* parent)
    : QWidget(parent), model_(model), reveal_([](const std::string& path) { Desktop::reveal(path); }) {
    // As the page's child, the model is deleted with the page.
    model_->setParent(this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* header = new PageHeader(QStringLiteral("Caches & fichiers temporaires"),
                                  QStringLiteral("Libérez de la place sans toucher à vos documents."), this);
    analyse_ = new QPushButton(QStringLiteral("Analyser"), header);
    ButtonLabel::setSymbol(analyse_, QStringLiteral("magnifyingglass"));
    GlowButtonStyle::apply(analyse_);
    header->addTrailing(analyse_);
    page->addWidget(header);

    // Full Disk Access is read once, when the page is built.
    access_ = new FullDiskAccessBanner(FS::hasFullDiskAccess(), this);
    page->addWidget(access_);

    reportSlot_ = new QWidget(this);
    // The 8-point gap belongs to the slot, so hiding the slot removes the gap too.
    auto* reportPadding = new QVBoxLayout(reportSlot_);
    reportPadding->setContentsMargins(0, 8, 0, 0);
    // The banner starts with an empty report; showReport hides the slot until the model has one.
    report_ = new ReportBanner(CleanReport{}, reportSlot_);
    reportPadding->addWidget(report_);
    page->addWidget(reportSlot_);

    content_ = new QStackedWidget(this);
    empty_ = new EmptyState(QStringLiteral("sparkles"), QStringLiteral("Prêt à analyser"),
                            QStringLiteral("Cliquez sur « Analyser » pour mesurer les caches, journaux et fichiers "
                                           "temporaires."),
                            content_);
    scanning_ = new ScanningView(QStringLiteral("Analyse des caches en cours…"), content_);
    // buildResults sets list_, selection_, spinner_ and clean_, which the connections below use,
    // so it must run first.
    results_ = buildResults();
    content_->addWidget(empty_);
    content_->addWidget(scanning_);
    content_->addWidget(results_);
    page->addWidget(content_, 1);

    // The button talks to the model directly; the page changes only through the model's signals.
    connect(analyse_, &QPushButton::clicked, model_, &CacheModel::scan);
    connect(clean_, &QPushButton::clicked, this, &CacheCleanerView::confirmClean);
    connect(list_, &CategoryList::selectionToggled, model_, &CacheModel::setSelected);
    // reveal_ is read when the signal arrives, so setRevealAction takes effect even after this
    // connection.
    connect(list_, &CategoryList::revealRequested, this, [this](const std::string& path) { reveal_(path); });
    connect(model_, &CacheModel::categoriesChanged, this, &CacheCleanerView::showCategories);
    connect(model_, &CacheModel::scanningChanged, this, &CacheCleanerView::showState);
    connect(model_, &CacheModel::cleaningChanged, this, &CacheCleanerView::showState);
    connect(model_, &CacheModel::reportChanged, this, &CacheCleanerView::showReport);
    // These fill the page from the model's current state, because the signals only report later
    // changes; showCategories also runs showState.
    showCategories();
    showReport();
}

QWidget* CacheCleanerView::buildResults() {
    auto* results = new QWidget(content_);
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    list_ = new CategoryList(results);
    column->addWidget(list_, 1);

    auto* bar = new BottomBar(results);
    selection_ = Labels::make(QString(), Fonts::headline(), Qt::white, bar);
    bar->addWidget(selection_);
    bar->addWidget(Labels::make(QStringLiteral("Les éléments partent dans la Corbeille, sauf mention « définitif »."),
                                Fonts::caption(), SystemColor::secondaryLabel(), bar));
    bar->addStretch(1);
    spinner_ = new ActivitySpinner(ActivitySpinner::Size::small, bar);
    bar->addWidget(spinner_);
    clean_ = new QPushButton(QStringLiteral("Nettoyer"), bar);
    GlowButtonStyle::apply(clean_);
    bar->addWidget(clean_);
    column->addWidget(bar);
    return results;
}

void CacheCleanerView::setRevealAction(std::function<void(const std::string&)> reveal) { reveal_ = std::move(reveal); }

// isHidden reads the slot's own flag, so the answer holds even while the page itself is not shown.
bool CacheCleanerView::showsReport() const { return !reportSlot_->isHidden(); }

QWidget* CacheCleanerView::currentContent() const { return content_->currentWidget(); }

QString CacheCleanerView::selectionText() const { return selection_->text(); }

void CacheCleanerView::showState() {
    const bool busy = model_->scanning() || model_->cleaning();
    // Work disables the buttons: the page keeps the focus one of them had and gives it to
    // "Analyser" when the work is over (a clean ends with a scan).
    if (busy)
        for (QWidget* button : {analyse_, clean_}) KeptFocus::hold(this, button);
    // Scanning outranks results. A rescan with categories already listed shows the scanning view,
    // while a clean keeps the results on screen with the spinner.
    if (model_->scanning()) content_->setCurrentWidget(scanning_);
    else if (!model_->categories().empty()) content_->setCurrentWidget(results_);
    else content_->setCurrentWidget(empty_);
    analyse_->setEnabled(!busy);
    // "Nettoyer" needs a selection and no running clean; a running scan does not disable it.
    clean_->setEnabled(model_->selectsItems() && !model_->cleaning());
    spinner_->setVisible(model_->cleaning());
    // The held focus returns only when neither a scan nor a clean runs.
    if (!busy) KeptFocus::handTo(this, analyse_);
}

void CacheCleanerView::showCategories() {
    list_->setCategories(model_->categories());
    // The footer's total follows every categories change, including toggled switches.
    selection_->setText(CleanupTexts::selection(model_->selectedTotal()));
    showState();
}

void CacheCleanerView::showReport() {
    // Without a report, the banner keeps its last content and only the slot is hidden.
    if (model_->report()) report_->setReport(*model_->report());
    reportSlot_->setVisible(model_->report().has_value());
}

void CacheCleanerView::confirmClean() {
    // This repeats clean_'s enabled rule, because confirmClean is public and can be called without
    // the button.
    if (!model_->selectsItems() || model_->cleaning()) return;
    // One flag picks the title, the message, the action label and the dialog kind, so the dialog
    // says whether deletion is final.
    const bool permanent = model_->includesPermanent();
    if (ConfirmDialog::ask(this, CleanupTexts::confirmTitle(model_->selectedTotal()),
                           CleanupTexts::confirmMessage(permanent), CleanupTexts::confirmAction(permanent),
                           permanent ? ConfirmDialog::permanent : ConfirmDialog::reversible))
        model_->clean();
}
