/*
 * Builds a rounded card around a fixed-size ring and a column of three FittedLabels. The getters
 * and setters forward straight to those children, so the tile holds no figures of its own, only
 * pointers to them. Only the value line may shrink, down to 80 %; the heading and the detail line
 * keep their size and elide. The height is fixed by the size policy, and neither size hint goes
 * below the row floor plus padding.
 */
#include "ui/gauges/gauge_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/gauges/fitted_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/ring.h"

namespace {
constexpr int kPadding = 12;
// With the padding on both sides this floor is 92 + 2 × 12 = 116 px in both hints.
constexpr int kRowMinHeight = 92;
constexpr int kRingSide = 44;
constexpr qreal kRingLine = 6;
constexpr qreal kMainMinimumScale = 0.8;

QFont captionSemibold() {
    QFont font = Fonts::caption();
    font.setWeight(QFont::DemiBold);
    return font;
}
} // namespace

GaugeTile::GaugeTile(const QString& title, double value, const QString& main, const QString& sub,
                     const QColor& color, QWidget* parent)
    : RoundedPanel(14, Palette::card(), Palette::cardStroke(), parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(10);

    // Every child is parented to the tile, so it is deleted with the tile, and the stored pointers
    // stay valid as long as the tile lives.
    ring_ = new Ring(value, color, kRingLine, this);
    ring_->setFixedSize(kRingSide, kRingSide);
    row->addWidget(ring_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // A scale of 1.0 means the heading is cut with an ellipsis instead of shrinking.
    title_ = new FittedLabel(title, captionSemibold(), Palette::textDim(), 1.0, this);
    main_ = new FittedLabel(main, Fonts::rounded(15, QFont::Bold), Qt::white, kMainMinimumScale, this);
    sub_ = new FittedLabel(sub, Fonts::caption2(), Palette::textFaint(), 1.0, this);
    texts->addWidget(title_);
    texts->addWidget(main_);
    texts->addWidget(sub_);
    // The texts take the room left beside the ring; a text shorter than that leaves the rest empty,
    // so ring and texts stay at the leading edge.
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);

    // The tile takes any width it is offered, but its height comes from the size hints.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString GaugeTile::title() const { return title_->text(); }
double GaugeTile::value() const { return ring_->value(); }
QString GaugeTile::main() const { return main_->text(); }
QString GaugeTile::sub() const { return sub_->text(); }
QColor GaugeTile::color() const { return ring_->color(); }

void GaugeTile::setTitle(const QString& title) { title_->setText(title); }
// Animated by default, so the ring sweeps unless the caller asks otherwise.
void GaugeTile::setValue(double value, bool animated) { ring_->setValue(value, animated); }
void GaugeTile::setMain(const QString& main) { main_->setText(main); }
void GaugeTile::setSub(const QString& sub) { sub_->setText(sub); }
void GaugeTile::setColor(const QColor& color) { ring_->setColor(color); }

QSize GaugeTile::sizeHint() const {
    QSize hint = RoundedPanel::sizeHint();
    // The width comes from the layout. Only the height is raised to the floor.
    return {hint.width(), std::max(hint.height(), kRowMinHeight + 2 * kPadding)};
}

QSize GaugeTile::minimumSizeHint() const {
    QSize hint = RoundedPanel::minimumSizeHint();
    return {hint.width(), std::max(hint.height(), kRowMinHeight + 2 * kPadding)};
}
