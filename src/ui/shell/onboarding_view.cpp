/*
 * Shows the first-run sheet as a step area above a divider and a button bar, with OnboardingFlow
 * holding the step and access state. Each primary press, Later press or access change goes to the
 * flow first. rebuild then replaces the whole step view from the flow's state and refreshes the
 * dots, the Later button and the primary title. A timer probes access only while the sheet is
 * shown, and key and Tab handling stay within the sheet.
 */
#include "ui/shell/onboarding_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/fs.h"
#include "models/preferences/preferences.h"
#include "ui/components/standard_button.h"
#include "ui/theme/brand_mark.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/palette.h"
#include "ui/theme/rounded_panel.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbol_view.h"

namespace {

constexpr int symbolSize = 64;

// `centred` also turns on word wrap, so a left-aligned label neither wraps nor centres unless its
// caller sets it; plain text keeps markup-like characters from being read as rich text.
QLabel* text(const QString& content, const QFont& font, const QColor& color, QWidget* parent,
             bool centred = true) {
    auto* label = new QLabel(content, parent);
    label->setFont(font);
    label->setWordWrap(centred);
    label->setTextFormat(Qt::PlainText);
    if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    return label;
}

QFont bold(QFont font) {
    font.setWeight(QFont::Bold);
    return font;
}

// A step's items, centred in a column 16 apart.
QWidget* stepColumn(QWidget* parent, QVBoxLayout*& column) {
    auto* step = new QWidget(parent);
    column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addStretch(1);
    return step;
}

void finish(QVBoxLayout* column) { column->addStretch(1); }

// A symbol followed by its text, as in a list of promises.
QWidget* labelled(const QString& symbol, const QString& content, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* icon = new SymbolView(symbol, Qt::white, 13, QFont::Normal, row);
    // A fixed icon width keeps the texts of consecutive rows aligned whatever the symbol's width.
    icon->setFixedWidth(20);
    line->addWidget(icon);
    line->addWidget(text(content, Fonts::body(), Qt::white, row, false), 1);
    return row;
}

// The three step dots; the current one in the accent colour.
class StepDots : public QWidget {
public:
    // Three 7-point dots with two 6-point gaps: 3 × 7 + 2 × 6 = 33 wide.
    StepDots(const OnboardingFlow& flow, QWidget* parent) : QWidget(parent), flow_(flow) { setFixedSize(3 * 7 + 2 * 6, 7); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int step = 0; step < 3; ++step) {
            // The loop index is compared with the Step value, so dots 0, 1, 2 match welcome,
            // diskAccess, done; each sits at step × 13, one width plus one gap, giving x = 0, 13,
            // 26.
            p.setBrush(step == flow_.step() ? SystemColor::accent() : Palette::withOpacity(SystemColor::secondaryLabel(), 0.3));
            p.drawEllipse(QRectF(step * 13, 0, 7, 7));
        }
    }

private:
    // Read at each paint, so rebuild only has to call update for the dots to follow the step.
    const OnboardingFlow& flow_;
};

} // namespace

// probe_ is declared before flow_, so it is already set when flow_ is initialised with its first
// answer; an empty probe falls back to FS::hasFullDiskAccess.
OnboardingView::OnboardingView(std::function<bool()> probe, QWidget* parent)
    : QWidget(parent),
      probe_(probe ? std::move(probe) : std::function<bool()>([] { return FS::hasFullDiskAccess(); })),
      flow_(probe_()) {
    setObjectName(QStringLiteral("onboarding"));
    setFixedSize(width, height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    stepArea_ = new QWidget(this);
    auto* area = new QVBoxLayout(stepArea_);
    area->setContentsMargins(32, 32, 32, 32);
    column->addWidget(stepArea_, 1);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, Palette::withOpacity(Qt::white, 0.1));
    divider->setPalette(line);
    column->addWidget(divider);

    auto* bar = new QWidget(this);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(16, 16, 16, 16);
    buttons->setSpacing(8);
    dots_ = new StepDots(flow_, bar);
    buttons->addWidget(dots_, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    later_ = new StandardButton(QStringLiteral("Plus tard"), bar);
    buttons->addWidget(later_, 0, Qt::AlignVCenter);
    primary_ = new QPushButton(bar);
    GlowButtonStyle::apply(primary_, Palette::rgb(0x8B6CFF), false);
    // Tab focus only, so a mouse click on the button does not take focus.
    primary_->setFocusPolicy(Qt::TabFocus);
    buttons->addWidget(primary_, 0, Qt::AlignVCenter);
    // The sheet is no stop of its own: the focus given to it goes to the button that keys press.
    setFocusProxy(primary_);
    column->addWidget(bar);

    connect(primary_, &QPushButton::clicked, this, &OnboardingView::pressPrimary);
    connect(later_, &StandardButton::clicked, this, &OnboardingView::pressLater);
    // showEvent and hideEvent start and stop the timer, so a hidden sheet never probes.
    poll_.setInterval(pollIntervalMs);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &OnboardingView::pollAccess);

    rebuild();
}

void OnboardingView::pressPrimary() {
    // The last step's press closes the sheet without rebuilding. An earlier press also stores
    // didOnboard right away, so leaving after the first step still counts as seen.
    if (flow_.pressPrimary() == OnboardingFlow::Effect::Close) {
        emit finished();
        return;
    }
    Preferences::shared().setDidOnboard(true);
    rebuild();
}

void OnboardingView::pressLater() {
    // Later is only shown on the disk-access step, reached by a primary press that has already
    // stored didOnboard.
    flow_.pressLater();
    rebuild();
}

void OnboardingView::pollAccess() {
    // Rebuilds only on a change: e.g. access granted while the disk-access step waits swaps in its
    // granted view and hides Later.
    if (flow_.poll(probe_)) rebuild();
}

void OnboardingView::rebuild() {
    // The new view is built from the flow's current step before the old one is taken down.
    QWidget* next = flow_.step() == OnboardingFlow::welcome      ? welcome()
                    : flow_.step() == OnboardingFlow::diskAccess ? diskAccess()
                                                                 : done();
    if (stepView_) {
        stepArea_->layout()->removeWidget(stepView_);
        stepView_->hide();
        stepView_->deleteLater();
    }
    stepArea_->layout()->addWidget(next);
    stepView_ = next;
    // e.g. the disk-access step with access missing shows Later and "Continuer".
    later_->setVisible(flow_.showsLater());
    primary_->setText(flow_.primaryTitle());
    dots_->update();
}

QWidget* OnboardingView::welcome() {
    QVBoxLayout* column;
    QWidget* step = stepColumn(stepArea_, column);
    column->addWidget(new BrandMark(110, step), 0, Qt::AlignHCenter);
    column->addWidget(text(QStringLiteral("Bienvenue dans Tessora"), bold(Fonts::title()), Qt::white, step));
    column->addWidget(text(QStringLiteral("Libérez de l'espace, désinstallez proprement vos applis et gardez un Mac rapide."),
                           Fonts::body(), SystemColor::secondaryLabel(), step));
    auto* promises = new QWidget(step);
    auto* list = new QVBoxLayout(promises);
    list->setContentsMargins(0, 8, 0, 0);
    list->setSpacing(10);
    list->addWidget(labelled(QStringLiteral("hand.raised"), QStringLiteral("Rien n'est supprimé sans votre confirmation"), promises));
    list->addWidget(labelled(QStringLiteral("arrow.uturn.backward"),
                             QStringLiteral("Tout passe par la Corbeille : vous pouvez récupérer"), promises));
    list->addWidget(labelled(QStringLiteral("lock"), QStringLiteral("Aucune donnée ne quitte votre Mac"), promises));
    column->addWidget(promises, 0, Qt::AlignHCenter);
    finish(column);
    return step;
}

QWidget* OnboardingView::diskAccess() {
    QVBoxLayout* column;
    QWidget* step = stepColumn(stepArea_, column);
    // Read once per build; a change of access reaches this view only through a poll that rebuilds
    // it.
    const bool granted = flow_.hasAccess();
    column->addWidget(new SymbolView(granted ? QStringLiteral("checkmark.shield.fill") : QStringLiteral("lock.shield"),
                                     granted ? SystemColor::green() : SystemColor::orange(), symbolSize,
                                     QFont::Normal, step),
                      0, Qt::AlignHCenter);
    column->addWidget(text(granted ? QStringLiteral("Accès autorisé") : QStringLiteral("Autorisez l'accès complet au disque"),
                           bold(Fonts::title2()), Qt::white, step));
    // With access granted the step ends after its confirmation, with no instructions or settings
    // button.
    if (granted) {
        column->addWidget(text(QStringLiteral("Tessora peut maintenant analyser tout votre Mac."), Fonts::body(),
                               SystemColor::secondaryLabel(), step));
        finish(column);
        return step;
    }
    column->addWidget(text(QStringLiteral("macOS protège certains dossiers. Sans cette autorisation, une partie des "
                                          "caches et fichiers résiduels resterait invisible."),
                           Fonts::body(), SystemColor::secondaryLabel(), step));

    // The three instructions in a faint rounded box.
    auto* box = new RoundedPanel(10, Palette::withOpacity(Qt::white, 0.05), Qt::transparent, step);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(14, 14, 14, 14);
    lines->setSpacing(8);
    for (const QString& line : {QStringLiteral("1. Cliquez sur « Ouvrir les Réglages »"),
                                QStringLiteral("2. Activez « Tessora » dans la liste"),
                                QStringLiteral("3. Si l'appli n'y figure pas, cliquez sur + et choisissez-la dans Applications")}) {
        QLabel* instruction = text(line, Fonts::callout(), Qt::white, box, false);
        // These labels are left-aligned, so text() leaves them unwrapped and wrapping is turned on
        // here.
        instruction->setWordWrap(true);
        lines->addWidget(instruction);
    }
    column->addWidget(box);

    auto* open = new StandardButton(QStringLiteral("Ouvrir les Réglages"), step);
    open->setLarge(true);
    // Only opens the settings; the poll notices the access once granted.
    connect(open, &StandardButton::clicked, this, [] { FS::openFullDiskAccessSettings(); });
    column->addWidget(open, 0, Qt::AlignHCenter);
    column->addWidget(text(QStringLiteral("Si macOS propose de « Quitter et rouvrir » l'appli, acceptez : l'accès sera "
                                          "actif à la réouverture."),
                           Fonts::caption(), SystemColor::secondaryLabel(), step));
    finish(column);
    return step;
}

QWidget* OnboardingView::done() {
    QVBoxLayout* column;
    QWidget* step = stepColumn(stepArea_, column);
    column->addWidget(new SymbolView(QStringLiteral("sparkles"), SystemColor::accent(), symbolSize, QFont::Normal, step),
                      0, Qt::AlignHCenter);
    column->addWidget(text(QStringLiteral("Tout est prêt"), bold(Fonts::title()), Qt::white, step));
    column->addWidget(text(QStringLiteral("Commencez par l'analyse rapide du tableau de bord : en quelques secondes, "
                                          "vous saurez combien de place vous pouvez récupérer."),
                           Fonts::body(), SystemColor::secondaryLabel(), step));
    // Without access the last step adds a reminder in the orange of the disk-access warning.
    if (!flow_.hasAccess())
        column->addWidget(text(QStringLiteral("Vous pourrez activer l'accès complet au disque plus tard depuis le bandeau orange."),
                               Fonts::callout(), SystemColor::orange(), step));
    finish(column);
    return step;
}

void OnboardingView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A Return or Enter that reaches the sheet clicks the primary button, advancing or closing
        // it like a mouse press.
        primary_->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();  // the sheet closes only through its own buttons
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool OnboardingView::focusNextPrevChild(bool next) {
    // Tab goes round the sheet's own buttons: what lies behind the sheet is out of reach.
    QList<QWidget*> stops;
    // Walks the whole focus chain from the sheet back round to it, keeping descendants that are
    // visible, enabled and accept Tab.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops << w;
    // With no stop to move to, reports that no widget was found.
    if (stops.isEmpty()) return false;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    // With focus outside the stops, Tab goes to the first and Backtab to the last. Otherwise the
    // index wraps: e.g. with 3 stops, Backtab from 0 gives (0 + 2) % 3 = 2, and Tab from 2 gives
    // (2 + 1) % 3 = 0.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OnboardingView::showEvent(QShowEvent* event) {
    poll_.start();
    // The focus proxy hands this focus on to the primary button.
    setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

void OnboardingView::hideEvent(QHideEvent* event) {
    // Stops probing while the sheet is hidden; showing it again restarts the poll.
    poll_.stop();
    QWidget::hideEvent(event);
}

void OnboardingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A rounded sheet of radius 12 with a faint white outline, filled and stroked within the
    // widget's rectangle.
    Shapes::fillAndStrokeInside(p, QRectF(rect()), 12, QColor(0x25, 0x22, 0x33), Palette::withOpacity(Qt::white, 0.12));
}
