/*
 * Drives the startup page. The view owns a StartupModel, refills it from LaunchInventory on
 * refresh, and rebuilds the list whenever the model emits itemsChanged or the module changes.
 * showItems clears the column and adds a section for the user's jobs, then one for all other
 * scopes. Each row's disable callback leads to requestDisable, which keeps the job in pending_
 * while one confirmation dialog is open. disablePending records neighbouring rows by url before
 * calling the model, then looks their buttons up again by url, because the rows may have been
 * replaced in between.
 */
#include "ui/pages/startup/startup_view.h"

#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "core/files/display_name.h"
#include "core/launchd/launch_inventory.h"
#include "models/startup/startup_model.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/empty_state.h"
#include "ui/components/kept_focus.h"
#include "ui/components/keyboard_scroll.h"
#include "ui/components/page_header.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/pages/startup/launch_item_row.h"
#include "ui/pages/startup/startup_message_banner.h"
#include "ui/pages/startup/startup_section_header.h"
#include "ui/theme/button_label.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/module_environment.h"

namespace {

// Keeps the input order. user = true keeps user-scope jobs; false keeps every other scope.
std::vector<LaunchItem> withScope(const std::vector<LaunchItem>& items, bool user) {
    std::vector<LaunchItem> out;
    for (const auto& item : items)
        if ((item.scope == LaunchItem::Scope::user) == user) out.push_back(item);
    return out;
}

QPushButton* ghostButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    GhostButtonStyle::apply(button);
    return button;
}

// qobject_cast yields null for stretch and spacer items, which have no widget, and for other
// widget types, so only widgets of the asked type are collected, top to bottom.
template <typename Widget>
std::vector<Widget*> widgetsIn(QVBoxLayout* layout) {
    std::vector<Widget*> out;
    for (int i = 0; i < layout->count(); ++i)
        if (auto* widget = qobject_cast<Widget*>(layout->itemAt(i)->widget())) out.push_back(widget);
    return out;
}

} // namespace

StartupView::StartupView(QWidget* parent)
    : QWidget(parent), desktop_(StartupDesktop::system()), model_(new StartupModel(this)) {
    build();
}

StartupView::StartupView(SystemRoots roots, StartupDesktop desktop, QWidget* parent)
    : QWidget(parent), roots_(roots), desktop_(std::move(desktop)), model_(new StartupModel(std::move(roots), this)) {
    build();
}

StartupView::~StartupView() = default;

QString StartupView::loginItemsUrl() {
    return QStringLiteral("x-apple.systempreferences:com.apple.LoginItems-Settings.extension");
}

SystemRoots StartupView::roots() const { return roots_ ? *roots_ : SystemRoots::current(); }

void StartupView::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    header_ = new PageHeader(QStringLiteral("Démarrage"), QStringLiteral("Ce qui se lance en arrière-plan avec votre Mac."),
                             this);
    loginItems_ = ghostButton(QStringLiteral("Ouverture à la connexion…"), header_);
    refresh_ = ghostButton(QStringLiteral("Actualiser"), header_);
    ButtonLabel::setSymbol(refresh_, QStringLiteral("arrow.clockwise"));
    header_->addTrailing(loginItems_);
    header_->addTrailing(refresh_);
    page->addWidget(header_);

    banner_ = new StartupMessageBanner(this);
    // Stays hidden until showMessage finds the model has a message.
    banner_->hide();
    page->addWidget(banner_);

    empty_ = new EmptyState(QStringLiteral("power"), QStringLiteral("Aucun service tiers"),
                            QStringLiteral("Aucune appli tierce ne lance de service au démarrage. Les applis ouvertes "
                                           "à la connexion se gèrent dans Réglages Système."),
                            this);
    // The empty state and the scroll area both stretch by 1. showItems shows exactly one of them,
    // and that one takes the free height.
    page->addWidget(empty_, 1);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyboardScroll::enable(scroll_);
    scroll_->viewport()->setAutoFillBackground(false);
    content_ = new QWidget;
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(28, 0, 28, 20);
    column_->setSpacing(8);
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false);  // setWidget turns it on; the module backdrop shows through
    SlimScrollBar::overlay(scroll_);  // in the column's side margin, as on the other pages
    page->addWidget(scroll_, 1);

    connect(loginItems_, &QPushButton::clicked, this, [this] { desktop_.openUrl(loginItemsUrl()); });
    connect(refresh_, &QPushButton::clicked, this, &StartupView::refresh);
    connect(model_, &StartupModel::itemsChanged, this, &StartupView::showItems);
    connect(model_, &StartupModel::messageChanged, this, &StartupView::showMessage);
    // Called once at the end of build so the page starts in the empty or list state that matches
    // the model, before any signal arrives.
    showItems();
}

// Replaces the model's items with a fresh listing. The banner is not touched here.
void StartupView::refresh() { model_->setItems(LaunchInventory::list(roots())); }

void StartupView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each time the page comes into view; a window coming back from the Dock is not a new visit.
    if (!event->spontaneous()) refresh();
}

bool StartupView::event(QEvent* event) {
    // The rows carry the page's accent: a new module gives new rows.
    if (event->type() == Theme::moduleChangeEvent()) showItems();
    return QWidget::event(event);
}

void StartupView::showMessage() {
    banner_->setText(model_->message());
    // The text is set even when hidden, so the banner's text always mirrors the model.
    banner_->setVisible(model_->hasMessage());
}

void StartupView::showItems() {
    // Rows go later, not now: one of them may be delivering the event that led here.
    while (QLayoutItem* entry = column_->takeAt(0)) {
        if (QWidget* widget = entry->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // Also deletes the stretch left by the previous build: it comes out of takeAt as an item
        // with no widget.
        delete entry;
    }

    const std::vector<LaunchItem>& items = model_->items();
    // Exactly one of the empty state and the list is visible.
    empty_->setVisible(items.empty());
    scroll_->setVisible(!items.empty());
    const std::vector<LaunchItem> user = withScope(items, true);
    const std::vector<LaunchItem> global = withScope(items, false);
    if (!user.empty())
        addSection(QStringLiteral("Vos services"), QStringLiteral("Lancés pour votre compte, vous pouvez les désactiver."),
                   user);
    if (!global.empty())
        addSection(QStringLiteral("Pour tout le Mac"),
                   QStringLiteral("Installés par des applis avec votre mot de passe administrateur."), global);
    // The trailing stretch keeps a short list at the top of the scroll area.
    column_->addStretch(1);
    // Shown now rather than at the layout's next turn: the keyboard may move on to a new row at once.
    for (int i = 0; i < column_->count(); ++i)
        if (QWidget* widget = column_->itemAt(i)->widget()) widget->show();
}

void StartupView::addSection(const QString& title, const QString& caption, const std::vector<LaunchItem>& items) {
    column_->addWidget(new StartupSectionHeader(title, caption, int(items.size()), content_));
    // The accent is read once here. That is why a module change rebuilds every row through
    // event().
    const QColor accent = Theme::moduleOf(this).accent();
    // Each row's callback holds its own copy of the item, so it remains valid after the model's
    // vector is replaced.
    for (const LaunchItem& item : items)
        column_->addWidget(new LaunchItemRow(item, accent, [this, item] { requestDisable(item); }, desktop_, content_));
}

std::vector<StartupSectionHeader*> StartupView::sections() const { return widgetsIn<StartupSectionHeader>(column_); }
std::vector<LaunchItemRow*> StartupView::rows() const { return widgetsIn<LaunchItemRow>(column_); }

void StartupView::requestDisable(const LaunchItem& item) {
    // One question at a time, and only for the user's own jobs: the others are not the user's to stop.
    if (confirmation_ || item.scope != LaunchItem::Scope::user) return;
    // A copy, so the job is still known after the rows holding it are rebuilt.
    pending_ = item;
    const QString title = QStringLiteral("Désactiver « ") + QString::fromStdString(Text::oneLine(item.displayName(), Text::displayNameMaxCharacters)) +
                          QStringLiteral(" » ?");
    const QString message = QStringLiteral("Le service est arrêté et son fichier part à la Corbeille. L'appli qui l'a "
                                           "installé peut le recréer à son prochain lancement.");
    // open() shows the dialog window-modal and returns at once, so the answer arrives only through
    // finished.
    auto* dialog = new ConfirmDialog(title, message, QStringLiteral("Désactiver"), ConfirmDialog::reversible, this);
    // A QPointer: it becomes null by itself if the dialog is destroyed some other way.
    confirmation_ = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        // Cleared before disablePending runs. pending_ is reset only afterwards, because
        // disablePending reads it.
        confirmation_ = nullptr;
        // deleteLater, because finished is being emitted by this very dialog.
        dialog->deleteLater();
        if (result == QDialog::Accepted && pending_) disablePending();
        pending_.reset();
    });
    dialog->open();
}

QPushButton* StartupView::disableButtonFor(const std::string& url) const {
    // Linear search; the first row whose url matches wins.
    for (LaunchItemRow* row : rows())
        if (row->item().url == url) return row->disableButton();
    return nullptr;
}

void StartupView::disablePending() {
    // The rows are built anew once the service is off: the keyboard goes on from the next
    // service's "Désactiver", else the one before; on "Actualiser" when none is left. When the
    // service stays, its own button has the focus again.
    std::string next, previous;
    // For user rows A and C with a locked row B between them: disabling A gives next = C and no
    // previous; disabling C gives next = A's? no — it gives no next and previous = A.
    const std::vector<LaunchItemRow*> shown = rows();
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [this](const LaunchItemRow* row) { return row->item().url == pending_->url; });
    const auto disableable = [](const LaunchItemRow* row) { return row->disableButton() != nullptr; };
    if (at != shown.end()) {
        if (auto after = std::find_if(at + 1, shown.end(), disableable); after != shown.end()) next = (*after)->item().url;
        const auto before = std::find_if(std::make_reverse_iterator(at), shown.rend(), disableable);
        if (before != shown.rend()) previous = (*before)->item().url;
    }
    KeptFocus::hold(this, scroll_);
    model_->disable(*pending_);
    // Candidates in order of preference: the same job's button if its row survived, then the next
    // and previous user jobs, then refresh_. The lookups run after model_->disable, against the
    // rows as they stand by then.
    KeptFocus::handTo(this, {disableButtonFor(pending_->url), disableButtonFor(next), disableButtonFor(previous), refresh_});
}
