/*
 * Builds the settings window from three form sections and keeps its switches matched to what they
 * control. The two menu-bar switches write straight to the shared preferences and also follow its
 * change signals, so a change made anywhere shows here. The login switch goes through the platform
 * login item instead: a failure shows its text under the row and the switch reads the real
 * registration back. The disk-access status is read again on construction, on every
 * non-spontaneous show and whenever the window becomes active.
 */
#include "ui/shell/settings_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/files/fs.h"
#include "models/preferences/preferences.h"
#include "ui/components/form_section.h"
#include "ui/components/standard_button.h"
#include "ui/components/toggle_switch.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace {

// The colour goes into the WindowText role of the label's own palette; switchRow later adjusts the
// disabled role of that same palette.
QLabel* text(const QString& content, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

// A form row: the title on the left, the control on the right.
QWidget* switchRow(const QString& title, ToggleSwitch* toggle) {
    // The row is made without a parent, so it stays unowned until the caller puts it in a section
    // or layout.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 9, 12, 9);
    line->setSpacing(12);
    auto* label = text(title, Fonts::body(), Qt::white, row);
    // A disabled row dims its title as its switch draws itself: at 0.4.
    QPalette colours = label->palette();
    colours.setColor(QPalette::Disabled, QPalette::WindowText, Palette::withOpacity(Qt::white, 0.4));
    label->setPalette(colours);
    // The buddy ties any mnemonic in the title to the switch, and the accessible name set below
    // gives the switch the same title.
    label->setBuddy(toggle);
    line->addWidget(label, 1);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    toggle->setAccessibleName(title);
    return row;
}

} // namespace

SettingsView::SettingsView(platform::LoginItem loginItem, QWidget* parent)
    : QWidget(parent), loginItem_(std::move(loginItem)) {
    setObjectName(identifier);
    setWindowTitle(QStringLiteral("Réglages"));
    // The size is fixed: the three sections and the trailing stretch are laid out within 500 by
    // 440.
    setFixedSize(500, 440);
    // Outside the main window no module tints the controls: they take the default accent.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, SystemColor::accent());
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);

    Preferences& prefs = Preferences::shared();
    showExtra_ = new ToggleSwitch;
    showFree_ = new ToggleSwitch;
    launchAtLogin_ = new ToggleSwitch;
    // Each switch starts from the current value through showState, the same call the change
    // handlers use. The login switch reads the login item itself, not a stored preference.
    showExtra_->showState(prefs.showMenuBarExtra());
    showFree_->showState(prefs.menuBarShowsFree());
    launchAtLogin_->showState(loginItem_.isRegistered());

    auto* menuBar = new FormSection(QStringLiteral("Barre des menus"));
    menuBar->addRow(switchRow(QStringLiteral("Afficher Tessora dans la barre des menus"), showExtra_));
    showFreeRow_ = switchRow(QStringLiteral("Afficher l'espace libre à côté de l'icône"), showFree_);
    // The free-space switch only matters while the extra is shown, so its row is enabled or
    // disabled with it, here and in the change handler below.
    showFreeRow_->setEnabled(prefs.showMenuBarExtra());
    menuBar->addRow(showFreeRow_);

    auto* startup = new FormSection(QStringLiteral("Démarrage"));
    auto* loginRow = new QWidget;
    auto* loginColumn = new QVBoxLayout(loginRow);
    loginColumn->setContentsMargins(0, 0, 0, 0);
    loginColumn->setSpacing(0);
    loginColumn->addWidget(switchRow(QStringLiteral("Ouvrir Tessora à l'ouverture de session"), launchAtLogin_));
    // The error label shares the login row's column, hidden until showLoginError receives a
    // message; mouse selection lets its text be selected.
    loginErrorLabel_ = text(QString(), Fonts::caption(), SystemColor::red(), loginRow);
    loginErrorLabel_->setWordWrap(true);
    loginErrorLabel_->setContentsMargins(12, 0, 12, 9);
    loginErrorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    loginErrorLabel_->hide();
    loginColumn->addWidget(loginErrorLabel_);
    startup->addRow(loginRow);

    auto* access = new FormSection(QStringLiteral("Accès"));
    auto* accessRow = new QWidget;
    auto* accessLine = new QHBoxLayout(accessRow);
    accessLine->setContentsMargins(12, 8, 12, 8);
    accessLine->setSpacing(10);
    accessLine->addWidget(text(QStringLiteral("Accès complet au disque"), Fonts::body(), Qt::white, accessRow), 1);
    accessStatus_ = text(QString(), Fonts::body(), Qt::white, accessRow);
    accessLine->addWidget(accessStatus_);
    accessButton_ = new StandardButton(QStringLiteral("Réglages…"), accessRow);
    accessLine->addWidget(accessButton_);
    access->addRow(accessRow);

    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(20);
    form->addWidget(menuBar);
    form->addWidget(startup);
    form->addWidget(access);
    form->addStretch(1);

    connect(showExtra_, &ToggleSwitch::toggled, this, [](bool on) { Preferences::shared().setShowMenuBarExtra(on); });
    connect(showFree_, &ToggleSwitch::toggled, this, [](bool on) { Preferences::shared().setMenuBarShowsFree(on); });
    // The switches are live views of the stored values, whoever writes them.
    connect(&prefs, &Preferences::showMenuBarExtraChanged, this, [this](bool on) {
        showExtra_->showState(on);
        showFreeRow_->setEnabled(on);
    });
    connect(&prefs, &Preferences::menuBarShowsFreeChanged, this, [this](bool on) { showFree_->showState(on); });
    // The login switch is not a preference: its toggles go to launchAtLoginChanged, which asks the
    // login item to act.
    connect(launchAtLogin_, &ToggleSwitch::toggled, this, &SettingsView::launchAtLoginChanged);
    connect(accessButton_, &StandardButton::clicked, this, [] { FS::openFullDiskAccessSettings(); });

    // A settings window closes from the keyboard as the desktop's own do.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    // Sets the status before the first show; showEvent and changeEvent read it again later.
    refreshAccess();
}

// A set optional from registerItem or unregisterItem is taken as the failure text, an empty one as
// success. For example, turning the switch on and failing shows the error and leaves the switch
// off if isRegistered says so. A success clears any earlier error.
void SettingsView::launchAtLoginChanged(bool on) {
    auto failure = on ? loginItem_.registerItem() : loginItem_.unregisterItem();
    if (!failure) {
        showLoginError(std::nullopt);
        return;
    }
    showLoginError(QString::fromStdString(*failure));
    // The switch shows the real state; reading it back is not a new request.
    launchAtLogin_->showState(loginItem_.isRegistered());
}

// The message is kept for loginError() and mirrored in the label: a value shows it, none empties
// and hides the label.
void SettingsView::showLoginError(std::optional<QString> message) {
    loginError_ = std::move(message);
    loginErrorLabel_->setText(loginError_.value_or(QString()));
    loginErrorLabel_->setVisible(loginError_.has_value());
}

// Asks FS on every call with nothing cached: a green "Autorisé" when access is granted, an orange
// "Non autorisé" otherwise.
void SettingsView::refreshAccess() {
    const bool granted = FS::hasFullDiskAccess();
    accessStatus_->setText(granted ? QStringLiteral("Autorisé") : QStringLiteral("Non autorisé"));
    QPalette colours = accessStatus_->palette();
    colours.setColor(QPalette::WindowText, granted ? SystemColor::green() : SystemColor::orange());
    accessStatus_->setPalette(colours);
}

void SettingsView::showEvent(QShowEvent* event) {
    // A window just opened holds the focus itself: no switch is one key away from turning,
    // and Tab reaches the first one.
    if (!event->spontaneous() && !focusWidget()) setFocus(Qt::OtherFocusReason);
    refreshAccess();
    QWidget::showEvent(event);
}

void SettingsView::changeEvent(QEvent* event) {
    // Coming back to the window (after granting access elsewhere) draws the status anew.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshAccess();
    QWidget::changeEvent(event);
}

// The whole window is filled with one fixed dark colour on each paint, and no base painting is
// called.
void SettingsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1B, 0x18, 0x2A));
}
