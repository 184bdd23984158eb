/*
 * Builds the uninstaller's right pane and keeps it in step with UninstallerModel. An outer stack
 * switches between the placeholder and a detail column. Inside that column a second stack switches
 * between the scanning view and the leftover list, above a bottom bar with the total and the
 * uninstall button. Each show method reads one part of the model's state and is connected to the
 * model signal that announces a change to it. The constructor also calls each one once, so the
 * pane starts out matching the model.
 */
#include "ui/pages/uninstaller/app_detail_pane.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/files/fmt.h"
#include "models/uninstaller/uninstaller_model.h"
#include "ui/components/bottom_bar.h"
#include "ui/components/reason_lines.h"
#include "ui/components/empty_state.h"
#include "ui/components/scanning_view.h"
#include "ui/pages/uninstaller/app_heading.h"
#include "ui/pages/uninstaller/app_list_model.h"
#include "ui/pages/uninstaller/leftover_list.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

namespace UninstallerPage {

namespace {

// The 1-point rule between the heading and the list.
class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Fills the whole one-pixel strip with white at 10% opacity, so the rule stays faint on
        // any background.
        painter.fillRect(rect(), Palette::withOpacity(Qt::white, 0.1));
    }
};

// The glow colour of the uninstall button.
const QColor uninstallColor = Palette::rgb(0xFF5C6C);
constexpr int skippedMargin = 20;  // in line with the heading and the list

} // namespace

AppDetailPane::AppDetailPane(UninstallerModel& model, const std::string& home, QWidget* parent)
    : QWidget(parent), model_(model) {
    setMinimumWidth(minimumPaneWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);

    placeholder_ = new EmptyState(QStringLiteral("trash.square"), QStringLiteral("Choisissez une appli"),
                                  QStringLiteral("Les applis Apple sont masquées : elles font partie du système."), pages_);
    // The placeholder is page 0 and the detail column, added last, is page 1; showSelection
    // switches by these indices, so this order must stay.
    pages_->addWidget(placeholder_);

    auto* detail = new QWidget(pages_);
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    heading_ = new AppHeading(detail);
    column->addWidget(heading_);
    column->addWidget(new Divider(detail));
    // Library folders the search left out, each with why, over the list; hidden when none.
    skipped_ = new QWidget(detail);
    auto* skippedColumn = new QVBoxLayout(skipped_);
    // The top margin of 10 separates the skipped lines from the divider. There is no bottom
    // margin, so the body follows directly.
    skippedColumn->setContentsMargins(skippedMargin, 10, skippedMargin, 0);
    skippedLines_ = new ReasonLines(skipped_);
    skippedColumn->addWidget(skippedLines_);
    column->addWidget(skipped_);

    body_ = new QStackedWidget(detail);
    scanning_ = new ScanningView(QStringLiteral("Recherche des fichiers résiduels…"), body_);
    list_ = new LeftoverList(home, body_);
    body_->addWidget(scanning_);
    body_->addWidget(list_);
    // Stretch 1 gives the body all the spare height, so the heading, the skipped lines and the bar
    // keep their natural sizes.
    column->addWidget(body_, 1);

    auto* bar = new BottomBar(detail);
    total_ = Labels::make(QString(), Fonts::headline(), Qt::white, bar);
    uninstall_ = new QPushButton(QStringLiteral("Désinstaller"), bar);
    GlowButtonStyle::apply(uninstall_, uninstallColor);
    bar->addWidget(total_);
    bar->addStretch(1);
    bar->addWidget(uninstall_);
    column->addWidget(bar);
    pages_->addWidget(detail);

    // The button press and the list's reveal request leave the pane as its own signals; the page
    // decides what happens next.
    connect(uninstall_, &QPushButton::clicked, this, &AppDetailPane::uninstallRequested);
    // Ticking a leftover goes straight to the model without passing through the pane.
    connect(list_, &LeftoverList::selectionChanged, &model_, &UninstallerModel::setLeftoverSelected);
    connect(list_, &LeftoverList::revealRequested, this, &AppDetailPane::revealRequested);
    connect(&model_, &UninstallerModel::selectedChanged, this, &AppDetailPane::showSelection);
    // A new selection also redraws the total, because the total depends on whether the newly
    // selected app is measured.
    connect(&model_, &UninstallerModel::selectedChanged, this, &AppDetailPane::showTotal);
    connect(&model_, &UninstallerModel::leftoversChanged, this, &AppDetailPane::showLeftovers);
    connect(&model_, &UninstallerModel::loadingLeftoversChanged, this, &AppDetailPane::showLoading);
    connect(&model_, &UninstallerModel::totalToRemoveChanged, this, &AppDetailPane::showTotal);
    connect(&model_, &UninstallerModel::skippedPlacesChanged, this, &AppDetailPane::showSkipped);

    // Signals only arrive on later changes, so each part is brought to the model's current state
    // here.
    showSkipped();
    showSelection();
    showLeftovers();
    showLoading();
    showTotal();
}

bool AppDetailPane::showsPlaceholder() const { return pages_->currentWidget() == placeholder_; }
// The body stack keeps its page while the placeholder covers it, so the scanning view only counts
// when the detail column is showing.
bool AppDetailPane::showsScanning() const { return !showsPlaceholder() && body_->currentWidget() == scanning_; }

void AppDetailPane::showSelection() {
    const std::optional<InstalledApp>& selected = model_.selected();
    // With no selection, the heading and list keep the previous app's content, hidden behind the
    // placeholder.
    pages_->setCurrentIndex(selected ? 1 : 0);
    if (!selected) return;
    heading_->showApp(*selected);
    list_->showApp(*selected);
}

void AppDetailPane::showLeftovers() { list_->showLeftovers(model_.leftovers()); }

void AppDetailPane::showLoading() {
    const bool searching = model_.loadingLeftovers();
    // The cast gives both branches of the conditional the common type QWidget*.
    body_->setCurrentWidget(searching ? static_cast<QWidget*>(scanning_) : list_);
    // The button stays disabled while the leftover search runs and is enabled again when it ends.
    uninstall_->setEnabled(!searching);
}

const std::vector<ElidedLabel*>& AppDetailPane::skippedLines() const { return skippedLines_->lines(); }

void AppDetailPane::showSkipped() {
    const std::vector<std::string>& places = model_.skippedPlaces();
    skippedLines_->setLines(places);
    // An empty list hides the whole block together with its margins, so no 10-pixel gap is left
    // above the list.
    skipped_->setVisible(!places.empty());
}

void AppDetailPane::showTotal() {
    // Until the bundle is measured the total is not known either: it shows the list's placeholder.
    const std::optional<InstalledApp>& selected = model_.selected();
    // Example: a selected app with measured false shows "Total : …", since sizeText gives the
    // ellipsis for it. A measured app, or no selection at all, shows Fmt::bytes of
    // totalToRemove().
    const bool unmeasured = selected && !selected->measured;
    total_->setText(QStringLiteral("Total : ") + (unmeasured ? AppListModel::sizeText(*selected)
                                                              : QString::fromStdString(Fmt::bytes(model_.totalToRemove()))));
}

} // namespace UninstallerPage
