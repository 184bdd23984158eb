/*
 * A card that shows the health score as a ring with the number over it, a verdict line, and a line
 * for free disk space. Every text, plus the ring's colour and value, comes from
 * HealthCardContent::make(score, diskFree), and display() applies them all together. The first
 * display uses the monitor's current values without animation. After that, any change to the score
 * or to free space redisplays both values with animation. paintEvent draws only the rounded card
 * background, and the labels sit on top of it.
 */
#include "ui/shell/health_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "models/monitor/system_monitor.h"
#include "ui/shell/health_card_content.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/ring.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbol_view.h"

namespace {

// The colour is set through the WindowText role of the label's own palette, not through a style
// sheet.
QLabel* label(const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFont(font);
    QPalette colours = l->palette();
    colours.setColor(QPalette::WindowText, color);
    l->setPalette(colours);
    return l;
}

} // namespace

HealthCard::HealthCard(SystemMonitor& monitor, QWidget* parent) : QWidget(parent), monitor_(monitor) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* gauge = new QWidget(this);
    gauge->setFixedSize(40, 40);
    // The ring and the score share grid cell 0,0, so the number is stacked centred over the ring.
    auto* stack = new QGridLayout(gauge);
    stack->setContentsMargins(0, 0, 0, 0);
    ring_ = new Ring(0, Qt::white, 5, gauge);
    ring_->setFixedSize(40, 40);
    stack->addWidget(ring_, 0, 0);
    score_ = label(Fonts::rounded(13, QFont::Bold), Qt::white, gauge);
    score_->setAlignment(Qt::AlignCenter);
    stack->addWidget(score_, 0, 0, Qt::AlignCenter);
    top->addWidget(gauge);

    auto* words = new QVBoxLayout;
    words->setSpacing(1);
    words->addStretch(1);
    QLabel* heading = label(Fonts::caption(), Palette::textDim(), this);
    heading->setText(QStringLiteral("Santé du Mac"));
    words->addWidget(heading);
    verdict_ = label(Fonts::system(14, QFont::DemiBold), Qt::white, this);
    words->addWidget(verdict_);
    words->addStretch(1);
    top->addLayout(words, 1);
    column->addLayout(top);

    auto* disk = new QHBoxLayout;
    disk->setSpacing(5);
    disk->addWidget(new SymbolView(QStringLiteral("internaldrive"), Palette::textDim(), Fonts::caption().pixelSize(),
                                   QFont::Normal, this));
    free_ = label(Fonts::caption(), Palette::textDim(), this);
    disk->addWidget(free_, 1);
    column->addLayout(disk);

    display(monitor_.healthScore(), monitor_.diskFree(), false);
    // Either signal re-reads both values, since the content is always made from the two together.
    auto follow = [this] { display(monitor_.healthScore(), monitor_.diskFree(), true); };
    connect(&monitor_, &SystemMonitor::healthScoreChanged, this, follow);
    connect(&monitor_, &SystemMonitor::diskFreeChanged, this, follow);
}

void HealthCard::display(int score, std::int64_t diskFree, bool animated) {
    const HealthCardContent content = HealthCardContent::make(score, diskFree);
    ring_->setColor(content.color);
    ring_->setValue(content.ringValue, animated);
    score_->setText(content.scoreText);
    verdict_->setText(content.verdict);
    free_->setText(content.freeText);
}

QString HealthCard::scoreText() const { return score_->text(); }
QString HealthCard::verdictText() const { return verdict_->text(); }
QString HealthCard::freeText() const { return free_->text(); }

void HealthCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fills and strokes the whole card with corner radius 14; the stroke stays inside the rect.
    Shapes::fillAndStrokeInside(p, QRectF(rect()), 14, Palette::card(), Palette::cardStroke());
}
