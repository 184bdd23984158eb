/*
 * Builds one result card on a RoundedPanel tinted with a module's accent. It holds a header with
 * badge, title and switch, a large value, wrapping detail text and a button. The switch and button
 * start hidden, and setSwitch or setAction show them. A click on the switch comes out as the
 * switched signal, and a click on the button runs the stored callback.
 */
#include "ui/pages/smartscan/result_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/components/toggle_switch.h"
#include "ui/theme/fonts.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/icon_badge.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

namespace {

constexpr int padding = 18;
// The minimum height adds the padding on both sides: 165 + 2 · 18 = 201.
constexpr int minimumContentHeight = 165;

QBrush tileFill(const QColor& accent) {
    QLinearGradient shade(0, 0, 1, 1);
    // ObjectMode makes 0–1 relative to the filled shape, so the shade always runs corner to corner
    // whatever the tile's size.
    shade.setCoordinateMode(QGradient::ObjectMode);
    shade.setColorAt(0, Palette::withOpacity(accent, 0.16));
    shade.setColorAt(1, Palette::card());
    return shade;
}

} // namespace

ResultTile::ResultTile(Module module, const QString& title, const QString& value, const QString& detail,
                       const std::optional<QString>& icon, QWidget* parent)
    : RoundedPanel(20, tileFill(module.accent()), Palette::withOpacity(module.accent(), 0.25), parent),
      module_(module) {
    setMinimumHeight(minimumContentHeight + 2 * padding);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    badge_ = new IconBadge(icon.value_or(module.icon()), module.accent(), 34, this);
    header->addWidget(badge_, 0, Qt::AlignVCenter);
    title_ = Labels::make(title, Fonts::system(15, QFont::DemiBold), Qt::white, this);
    header->addWidget(title_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    switch_ = new ToggleSwitch(this);
    // Tinted with the tile's module, whatever page it stands on.
    QPalette tint = switch_->palette();
    // Only Active and Inactive are tinted, so the switch keeps the accent when the window loses
    // focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) tint.setColor(group, QPalette::Highlight, module.accent());
    switch_->setPalette(tint);
    switch_->setVisible(false);
    header->addWidget(switch_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    value_ = Labels::make(value, Fonts::rounded(30, QFont::Bold), module.accent(), this);
    column->addWidget(value_);
    detail_ = Labels::make(detail, Fonts::system(12.5), Palette::textDim(), this);
    detail_->setWordWrap(true);
    column->addWidget(detail_);
    column->addStretch(1);

    action_ = new QPushButton(this);
    GhostButtonStyle::apply(action_);
    action_->setVisible(false);
    column->addWidget(action_, 0, Qt::AlignLeft);

    // Only the user's clicks reach switched; setSwitch uses showState, which does not go through
    // this.
    connect(switch_, &ToggleSwitch::clicked, this, [this](bool on) { emit switched(on); });
    connect(action_, &QPushButton::clicked, this, [this] {
        // With no callback stored the button does nothing.
        if (run_) run_();
    });
}

QString ResultTile::title() const { return title_->text(); }
QString ResultTile::value() const { return value_->text(); }
QString ResultTile::detail() const { return detail_->text(); }
QString ResultTile::icon() const { return badge_->symbol(); }

void ResultTile::setValue(const QString& value) { value_->setText(value); }
void ResultTile::setDetail(const QString& detail) { detail_->setText(detail); }

void ResultTile::setSwitch(std::optional<bool> on) {
    // An empty optional hides the switch and leaves its state untouched.
    if (on) switch_->showState(*on);
    switch_->setVisible(on.has_value());
}

// isHidden answers for the switch alone, even while the tile itself is not shown.
bool ResultTile::hasSwitch() const { return !switch_->isHidden(); }

void ResultTile::setAction(const QString& text, std::function<void()> run) {
    action_->setText(text);
    run_ = std::move(run);
    // An empty text hides the button, but run_ is still replaced by what was passed.
    action_->setVisible(!text.isEmpty());
}

bool ResultTile::hasAction() const { return !action_->isHidden(); }
