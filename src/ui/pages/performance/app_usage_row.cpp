/*
 * Builds one list row from left to right: icon, a column with name, process count and memory bar,
 * then three fixed-width trailing slots for resident memory, processor share and the action. The
 * action slot holds both a quit button and a caption, and exactly one of them is visible. The
 * constructor only lays the widgets out; showApp() fills every one from `app_`, and setApp()
 * reuses the same widgets for fresh data. Hover raises the button's opacity and brightens the
 * painted background.
 */
#include "ui/pages/performance/app_usage_row.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "core/files/display_name.h"
#include "models/performance/memory_gauges.h"
#include "ui/components/app_icon.h"
#include "ui/components/tabular_text.h"
#include "ui/gauges/fitted_label.h"
#include "ui/pages/performance/memory_bar.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
constexpr int iconSide = 30;
constexpr qreal iconInset = 5;
constexpr int rssWidth = 80;
constexpr int cpuWidth = 52;
constexpr int actionWidth = 84;
constexpr qreal restingQuitOpacity = 0.55;

// A fixed-width slot whose content sits against its trailing edge, so the columns of every row line up.
QHBoxLayout* trailingSlot(QHBoxLayout* row, int width, QWidget* parent) {
    auto* slot = new QWidget(parent);
    slot->setFixedWidth(width);
    auto* layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch goes in before the caller adds content, which pushes that content to the right
    // edge.
    layout->addStretch(1);
    row->addWidget(slot, 0, Qt::AlignVCenter);
    // Returns the slot's inner layout, so widgets the caller adds land after the stretch.
    return layout;
}
} // namespace

AppUsageRow::Action AppUsageRow::actionFor(const AppUsage& app, pid_t ownPid) {
    // The group holds this program if any of its pids equals `ownPid`.
    const bool holdsUs = std::find(app.pids.begin(), app.pids.end(), ownPid) != app.pids.end();
    // A quit button needs all three: the user's own application, not this program, and a bundle
    // path. For example, the user's process without an app path becomes "service".
    if (app.isMine && !holdsUs && app.appPath) return Action::quit;
    // This program's group is labelled "Tessora" whether or not it belongs to the user.
    if (holdsUs) return Action::tessora;
    return app.isMine ? Action::service : Action::system;
}

QString AppUsageRow::actionText(Action action) {
    switch (action) {
    case Action::quit: return {};
    case Action::tessora: return QStringLiteral("Tessora");
    case Action::service: return QStringLiteral("Service");
    case Action::system: return QStringLiteral("Système");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString AppUsageRow::cpuText(double cpu) {
    char text[64];
    // "%.0f" rounds to whole percents: 12.6 gives "13 %".
    std::snprintf(text, sizeof text, "%.0f %%", cpu);
    return QString::fromUtf8(text);
}

QString AppUsageRow::processCountText(std::size_t count) {
    // Zero and one both give an empty text, which showApp uses to hide the label.
    if (count < 2) return {};
    return QString::number(static_cast<long long>(count)) + QStringLiteral(" processus");
}

AppUsageRow::AppUsageRow(AppUsage app, std::uint64_t maxRSS, QColor color, std::function<void()> onQuit,
                         IconSource iconSource, QWidget* parent)
    : QWidget(parent), app_(std::move(app)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);

    icon_ = new AppIcon(iconSide, iconInset, std::move(iconSource), this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(5);
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    name_ = new FittedLabel(QString(), Fonts::system(13.5, QFont::Medium), Qt::white, 1.0, this);
    count_ = Labels::make(QString(), Fonts::caption2(), Palette::textFaint(), this);
    title->addWidget(name_, 0, Qt::AlignVCenter);
    title->addWidget(count_, 0, Qt::AlignVCenter);
    title->addStretch(1);
    column->addLayout(title);
    bar_ = new MemoryBar(0, maxRSS, color, this);
    column->addWidget(bar_);
    row->addLayout(column, 1);
    row->setAlignment(column, Qt::AlignVCenter);

    rss_ = new TabularLabel(Fonts::system(13, QFont::DemiBold), Qt::white, this);
    trailingSlot(row, rssWidth, this)->addWidget(rss_);
    cpu_ = new TabularLabel(Fonts::system(12.5), Palette::textDim(), this);
    trailingSlot(row, cpuWidth, this)->addWidget(cpu_);

    QHBoxLayout* action = trailingSlot(row, actionWidth, this);
    quit_ = new QPushButton(QStringLiteral("Quitter"), this);
    GhostButtonStyle::apply(quit_);
    // The effect is parented to the button and starts at resting opacity until the row is hovered.
    quitOpacity_ = new QGraphicsOpacityEffect(quit_);
    quitOpacity_->setOpacity(restingQuitOpacity);
    quit_->setGraphicsEffect(quitOpacity_);
    // The callback is moved into the lambda, so the row keeps it alive for as long as the button
    // exists.
    connect(quit_, &QPushButton::clicked, this, [onQuit = std::move(onQuit)] { onQuit(); });
    action->addWidget(quit_, 0, Qt::AlignVCenter);
    // Draws the focus ring as an overlay, since its slot is as tall as the button.
    FocusRing::drawOver(quit_, this);  // its slot is as tall as it is
    caption_ = Labels::make(QString(), Fonts::caption(), Palette::textFaint(), this);
    action->addWidget(caption_, 0, Qt::AlignVCenter);

    // Runs last because it touches every widget created above.
    showApp(maxRSS);
}

void AppUsageRow::setApp(AppUsage app, std::uint64_t maxRSS) {
    app_ = std::move(app);
    showApp(maxRSS);
}

void AppUsageRow::showApp(std::uint64_t maxRSS) {
    icon_->setAppPath(app_.appPath);
    name_->setText(QString::fromStdString(Text::oneLine(app_.name, Text::displayNameMaxCharacters)));
    const QString count = processCountText(app_.pids.size());
    count_->setText(count);
    // Hidden when empty, so the name takes the whole title line.
    count_->setVisible(!count.isEmpty());
    bar_->setAmount(app_.rss, maxRSS);
    rss_->setText(MemoryGauges::bytes(app_.rss));
    cpu_->setText(cpuText(app_.cpu));

    // Decided again on every update, so a change in ownership, pids or path switches between
    // button and caption.
    const Action action = actionFor(app_, ::getpid());
    quit_->setVisible(action == Action::quit);
    caption_->setText(actionText(action));
    caption_->setVisible(action != Action::quit);
}

void AppUsageRow::setColor(const QColor& color) { bar_->setColor(color); }

qreal AppUsageRow::quitButtonOpacity() const { return quitOpacity_->opacity(); }

// isVisibleTo(this) reads the row's own choice even before the row is shown on screen.
QString AppUsageRow::shownActionText() const { return caption_->isVisibleTo(this) ? caption_->text() : QString(); }

void AppUsageRow::setHover(bool hover) {
    // An unchanged state skips the opacity change and the repaint.
    if (hover_ == hover) return;
    hover_ = hover;
    quitOpacity_->setOpacity(hover ? 1.0 : restingQuitOpacity);
    update();
}

void AppUsageRow::enterEvent(QEnterEvent*) { setHover(true); }
void AppUsageRow::leaveEvent(QEvent*) { setHover(false); }

void AppUsageRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 12-point continuous rounded rect in white, at 0.09 opacity when hovered and 0.05
    // otherwise.
    painter.fillPath(Shapes::continuousRect(QRectF(rect()), 12), Palette::withOpacity(Qt::white, hover_ ? 0.09 : 0.05));
}
