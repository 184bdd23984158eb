/*
 * Builds the large-files page and keeps it in step with the LargeFilesModel it owns. Widgets in
 * the header, the table and the bottom bar send user actions to the model or to the reveal and
 * folder-picking services. The model's change signals come back to the show* methods, each of
 * which rereads the model and refreshes its part of the page. The constructor calls every show*
 * once after connecting, so the page opens in the model's current state. Services lets callers
 * replace the file manager and folder chooser, and withDefaults fills in any they leave empty.
 */
#include "ui/pages/largefiles/large_files_view.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/files/display_path.h"
#include "ui/components/bottom_bar.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/kept_focus.h"
#include "ui/components/page_header.h"
#include "ui/components/pick_folder.h"
#include "ui/components/report_banner.h"
#include "ui/components/scanning_view.h"
#include "ui/components/standard_button.h"
#include "ui/desktop/desktop_services.h"
#include "ui/pages/largefiles/file_table.h"
#include "ui/pages/largefiles/threshold_picker.h"
#include "ui/theme/button_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"

namespace {

constexpr int folderNameMaxWidth = 120;  // the header keeps its controls at the smallest window width

QString bytes(qint64 count) { return QString::fromStdString(Fmt::bytes(count)); }

// An empty std::function is replaced by the desktop one, so services_ never holds an empty reveal
// or pickFolder.
LargeFilesView::Services withDefaults(LargeFilesView::Services services) {
    if (!services.reveal) services.reveal = [](const std::vector<std::string>& paths) { Desktop::reveal(paths); };
    if (!services.pickFolder)
        services.pickFolder = [](const std::string& start, QWidget* parent) { return FS::pickFolder(start, parent); };
    return services;
}

} // namespace

LargeFilesView::LargeFilesView(QWidget* parent) : LargeFilesView(Services{}, parent) {}

LargeFilesView::LargeFilesView(Services services, QWidget* parent)
    : QWidget(parent), services_(withDefaults(std::move(services))), model_(new LargeFilesModel(services_.roots, this)) {
    setObjectName(QStringLiteral("largeFilesPage"));
    // build must come first: connectModel and every show* use the widgets it creates.
    build();
    connectModel();
    showRoot();
    showReport();
    showFiles();
    showMainArea();
    showSelection();
}

void LargeFilesView::build() {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    header_ = new PageHeader(QStringLiteral("Gros fichiers"), QStringLiteral("Repérez ce qui occupe le plus de place."), this);
    folderButton_ = new StandardButton(QString(), header_);
    ButtonLabel::setSymbol(folderButton_, QStringLiteral("folder"));
    ButtonLabel::setMaximumTextWidth(folderButton_, folderNameMaxWidth);
    threshold_ = new ThresholdPicker(header_);
    scanButton_ = new QPushButton(QStringLiteral("Analyser"), header_);
    ButtonLabel::setSymbol(scanButton_, QStringLiteral("magnifyingglass"));
    GlowButtonStyle::apply(scanButton_);
    header_->addTrailing(folderButton_);
    header_->addTrailing(threshold_);
    header_->addTrailing(scanButton_);
    stack->addWidget(header_);

    // Starts with an empty report; showReport hides the banner until the model has one.
    banner_ = new ReportBanner(CleanReport{}, this);
    stack->addWidget(banner_);

    main_ = new QStackedWidget(this);
    scanning_ = new ScanningView(QString(), main_);
    empty_ = new EmptyState(QStringLiteral("doc.zipper"), QString(), QString(), main_);
    results_ = new QWidget(main_);
    auto* column = new QVBoxLayout(results_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* tableArea = new QVBoxLayout;
    tableArea->setContentsMargins(20, 8, 20, 10);  // the table's own inset, in line with the bar below
    table_ = new FileTable(results_);
    tableArea->addWidget(table_);
    column->addLayout(tableArea, 1);

    auto* bar = new BottomBar(results_);
    summary_ = Labels::make(QString(), Fonts::headline(), Qt::white, bar);
    revealButton_ = new StandardButton(QStringLiteral("Afficher dans le Finder"), bar);
    trashButton_ = new QPushButton(QStringLiteral("Mettre à la Corbeille"), bar);
    GlowButtonStyle::apply(trashButton_);
    bar->addWidget(summary_);
    bar->addStretch();
    bar->addWidget(revealButton_);
    bar->addWidget(trashButton_);
    column->addWidget(bar);

    // The stacked area holds exactly these three; showMainArea picks which one shows.
    for (QWidget* area : {static_cast<QWidget*>(scanning_), static_cast<QWidget*>(empty_), results_})
        main_->addWidget(area);
    stack->addWidget(main_, 1);

    connect(folderButton_, &QPushButton::clicked, this, &LargeFilesView::chooseFolder);
    // The picker writes straight to the model, and the model's minSizeMBChanged brings the value
    // back through showRoot.
    connect(threshold_, &ThresholdPicker::megabytesChosen, model_, &LargeFilesModel::setMinSizeMB);
    connect(scanButton_, &QPushButton::clicked, model_, &LargeFilesModel::scan);
    connect(table_, &FileTable::selectionEdited, model_,
            [this](const std::set<std::string>& selection) { model_->setSelection(selection); });
    connect(table_, &FileTable::revealRequested, this,
            [this](const std::vector<std::string>& urls) { services_.reveal(urls); });
    connect(revealButton_, &QPushButton::clicked, this, &LargeFilesView::revealSelection);
    connect(trashButton_, &QPushButton::clicked, this, &LargeFilesView::confirmTrash);
}

void LargeFilesView::connectModel() {
    connect(model_, &LargeFilesModel::rootChanged, this, &LargeFilesView::showRoot);
    connect(model_, &LargeFilesModel::minSizeMBChanged, this, &LargeFilesView::showRoot);
    // Starting or ending a scan changes both the scan button and the main area.
    connect(model_, &LargeFilesModel::scanningChanged, this, [this] {
        showRoot();
        showMainArea();
    });
    connect(model_, &LargeFilesModel::scannedCountChanged, this, &LargeFilesView::showMainArea);
    connect(model_, &LargeFilesModel::hasScannedChanged, this, &LargeFilesView::showMainArea);
    connect(model_, &LargeFilesModel::reportChanged, this, &LargeFilesView::showReport);
    connect(model_, &LargeFilesModel::filesChanged, this, [this] {
        // The table is reloaded first, then the area is chosen, then the summary and buttons
        // follow the new list.
        showFiles();
        showMainArea();
        showSelection();
    });
    connect(model_, &LargeFilesModel::selectionChanged, this, &LargeFilesView::showSelection);
    connect(model_, &LargeFilesModel::selectedSizeChanged, this, &LargeFilesView::showSelection);
}

QWidget* LargeFilesView::shownMainArea() const { return main_->currentWidget(); }

void LargeFilesView::chooseFolder() {
    // Choosing a folder starts nothing: the next scan walks it.
    if (auto chosen = services_.pickFolder(model_->root(), this)) model_->setRoot(*chosen);
}

void LargeFilesView::revealSelection() {
    std::vector<std::string> urls;
    // Walking files() instead of the selection yields the paths in table order and drops any
    // selected path no longer listed.
    for (const FileEntry& entry : model_->files())
        if (model_->selection().count(entry.url)) urls.push_back(entry.url);
    if (!urls.empty()) services_.reveal(urls);
}

void LargeFilesView::confirmTrash() {
    // A call made while the dialog is still open returns at once, as does one with nothing
    // selected.
    if (confirming_ || model_->selection().empty()) return;
    confirming_ = true;
    // With three files selected the title reads "Mettre 3 fichier(s) à la Corbeille ?".
    const QString title = QStringLiteral("Mettre %1 fichier(s) à la Corbeille ?").arg(model_->selection().size());
    const QString message = bytes(model_->selectedSize()) +
        QStringLiteral(" seront déplacés dans la Corbeille. Vous pourrez les récupérer tant qu'elle n'est pas vidée.");
    const bool yes = ConfirmDialog::ask(this, title, message, QStringLiteral("Mettre à la Corbeille"));
    // Cleared before the early return, so a "no" allows the next request.
    confirming_ = false;
    if (!yes) return;
    // The move disables its button, or takes the whole list away: the keyboard comes back to the
    // files left, or to the scan when none is.
    KeptFocus::hold(this, results_);
    model_->trashSelected();
    KeptFocus::handTo(this, {table_, scanButton_});
}

void LargeFilesView::showRoot() {
    // The button shows only the folder's name to stay narrow; the full path is in its tooltip.
    folderButton_->setText(QString::fromStdString(Fmt::shownName(model_->root())));
    folderButton_->setToolTip(QString::fromStdString(Fmt::shownPath(model_->root())));
    threshold_->setMegabytes(model_->minSizeMB());
    // The focus of the disabled button stays on the page, for the button again once the scan ends.
    if (model_->scanning()) KeptFocus::hold(this, scanButton_);
    scanButton_->setEnabled(!model_->scanning());
    if (!model_->scanning()) KeptFocus::handTo(this, scanButton_);
}

void LargeFilesView::showReport() {
    // setReport is called only when a report exists; with none, the banner is just hidden.
    if (model_->report()) banner_->setReport(*model_->report());
    banner_->setVisible(model_->report().has_value());
}

void LargeFilesView::showFiles() {
    // The current selection goes along so rows that stay in the list stay selected after the
    // reload.
    table_->setEntries(model_->files(), model_->roots().home, model_->selection());
}

void LargeFilesView::showMainArea() {
    // Scanning takes precedence over everything else; the message counts files examined so far,
    // e.g. "1200 fichiers examinés…".
    if (model_->scanning()) {
        scanning_->setMessage(QString::number(model_->scannedCount()) + QStringLiteral(" fichiers examinés…"));
        main_->setCurrentWidget(scanning_);
    } else if (model_->files().empty()) {
        // hasScanned separates a scan that found nothing from a page where no scan has run yet.
        if (model_->hasScanned())
            empty_->setContent(QStringLiteral("doc.zipper"), QStringLiteral("Aucun gros fichier trouvé"),
                               QStringLiteral("Essayez un seuil plus bas ou un autre dossier."));
        else
            empty_->setContent(QStringLiteral("doc.zipper"), QStringLiteral("Choisissez un dossier"),
                               QStringLiteral("Par défaut, tout votre dossier personnel est analysé (hors Bibliothèque)."));
        main_->setCurrentWidget(empty_);
    } else {
        main_->setCurrentWidget(results_);
    }
}

void LargeFilesView::showSelection() {
    table_->showSelection(model_->selection());
    // The count is of all listed files, while the size is only of the selection.
    summary_->setText(QString::number(model_->files().size()) + QStringLiteral(" fichiers · sélection ") +
                      bytes(model_->selectedSize()));
    // Both bar actions are disabled whenever nothing is selected.
    const bool any = !model_->selection().empty();
    revealButton_->setEnabled(any);
    trashButton_->setEnabled(any);
}
