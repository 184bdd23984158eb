/*
 * Assembles the uninstaller page: a header with a refresh button, the report banner, and a split
 * view whose list pane and detail pane both work on model_. The view owns the UninstallerModel and
 * wires it up: refresh triggers load, the detail pane's uninstall request opens a confirmation,
 * reveal requests from the pane and from the model go to services_.reveal, and the model's
 * reportChanged updates the banner. The model loads on the first show that the program itself
 * triggers while the list of apps is empty. It uninstalls only once the dialog has been accepted.
 */
#include "ui/pages/uninstaller/uninstaller_view.h"

#include <QListView>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/files/display_name.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/kept_focus.h"
#include "ui/components/page_header.h"
#include "ui/components/report_banner.h"
#include "ui/desktop/desktop_services.h"
#include "ui/pages/uninstaller/app_detail_pane.h"
#include "ui/pages/uninstaller/app_list_pane.h"
#include "ui/pages/uninstaller/split_view.h"
#include "ui/components/standard_button.h"
#include "ui/theme/button_label.h"

using UninstallerPage::AppDetailPane;
using UninstallerPage::AppListPane;
using UninstallerPage::SplitView;

// The default services: default model services, with reveal going to the desktop's file manager.
UninstallerView::UninstallerView(QWidget* parent)
    : UninstallerView(Services{{}, [](const std::string& path) { Desktop::reveal(path); }}, parent) {}

UninstallerView::UninstallerView(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), model_(services_.model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_ = new PageHeader(QStringLiteral("Désinstalleur"),
                             QStringLiteral("Supprimez une appli et tous ses fichiers résiduels."), this);
    refresh_ = new StandardButton(QStringLiteral("Actualiser"), header_);
    ButtonLabel::setSymbol(refresh_, QStringLiteral("arrow.clockwise"));
    header_->addTrailing(refresh_);
    column->addWidget(header_);

    banner_ = new ReportBanner(CleanReport{}, this);
    column->addWidget(banner_);

    split_ = new SplitView(this);
    listPane_ = new AppListPane(model_, split_);
    // The detail pane receives the home folder from the model's roots, so its leftover paths show
    // as "~".
    detailPane_ = new AppDetailPane(model_, services_.model.roots.home, split_);
    split_->addWidget(listPane_);
    split_->addWidget(detailPane_);
    // A wider window widens the detail; the list keeps its width until the user moves the divider.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    column->addWidget(split_, 1);

    connect(refresh_, &QPushButton::clicked, &model_, &UninstallerModel::load);
    connect(detailPane_, &AppDetailPane::uninstallRequested, this, &UninstallerView::askToUninstall);
    connect(detailPane_, &AppDetailPane::revealRequested, this, [this](const std::string& path) {
        // reveal may be empty, as with replaced services; in that case the request is dropped.
        if (services_.reveal) services_.reveal(path);
    });
    connect(&model_, &UninstallerModel::revealRequested, this, [this](const std::string& path) {
        if (services_.reveal) services_.reveal(path);
    });
    connect(&model_, &UninstallerModel::reportChanged, this, &UninstallerView::showReport);
    // Called once at start so the banner is hidden while the model holds no report.
    showReport();
}

UninstallerView::~UninstallerView() {
    // The panes work on the model, which as a member goes before the widgets below the page do.
    delete split_;
}

void UninstallerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page is built fresh for each visit; a window coming back from the dock is no new visit.
    if (!event->spontaneous() && model_.apps().empty()) model_.load();
}

void UninstallerView::showReport() {
    const std::optional<CleanReport>& report = model_.report();
    // The banner is given a report only when one exists; otherwise it is just hidden.
    if (report) banner_->setReport(*report);
    banner_->setVisible(report.has_value());
}

QString UninstallerView::uninstallQuestion(const InstalledApp* app) {
    // Without an app the name is empty, which gives "Désinstaller  ?" with two spaces.
    const QString name = app ? QString::fromStdString(Text::oneLine(app->name, Text::displayNameMaxCharacters)) : QString();
    return QStringLiteral("Désinstaller ") + name + QStringLiteral(" ?");
}

void UninstallerView::askToUninstall() {
    // A second request while a dialog is open is ignored; confirm_ is a QPointer, so it also
    // clears if the dialog is destroyed.
    if (confirm_) return;
    const std::optional<InstalledApp>& selected = model_.selected();
    auto* dialog = new ConfirmDialog(
        uninstallQuestion(selected ? &*selected : nullptr),
        QStringLiteral("L'appli sera quittée, puis elle et ses fichiers résiduels sélectionnés iront dans la Corbeille."),
        QStringLiteral("Désinstaller"), ConfirmDialog::destructiveToTrash, this);
    confirm_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // Cleared first so a later request can open a new dialog; deleteLater is used because the
        // dialog is still emitting finished.
        confirm_ = nullptr;
        dialog->deleteLater();
        if (result != QDialog::Accepted) return;
        // The detail pane empties once the application is gone: the keyboard goes on from the list.
        KeptFocus::hold(this, detailPane_);
        model_.uninstall();
        KeptFocus::handTo(this, {detailPane_->uninstallButton(), listPane_->list(), refresh_});
    });
    // open() returns at once with the dialog window-modal, and the answer comes back only through
    // finished.
    dialog->open();
}
