/*
 * Builds a row of the brand mark, a two-line block of words and a score gauge, then fills them
 * from the monitor's health score. display reads the score, maps it to a verdict with
 * Health::verdict, and sets the ring's colour and fill, the score text and the verdict line. It
 * runs once without animation at construction, then animated on each healthScoreChanged. The
 * monitor is held by reference, so it has to outlive the header.
 */
#include "ui/menubar/health_header.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/health/health_verdict.h"
#include "models/monitor/system_monitor.h"
#include "ui/theme/brand_mark.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/ring.h"

HealthHeader::HealthHeader(SystemMonitor& monitor, QWidget* parent) : QWidget(parent), monitor_(monitor) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new BrandMark(30, this));

    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    // Stretches above and below centre the two lines vertically next to the mark.
    words->addStretch(1);
    words->addWidget(Labels::make(QStringLiteral("Tessora"), Fonts::rounded(16, QFont::Bold), Qt::white, this));
    health_ = Labels::make(QString(), Fonts::caption(), Palette::textDim(), this);
    words->addWidget(health_);
    words->addStretch(1);
    row->addLayout(words);
    // Pushes the gauge to the trailing edge.
    row->addStretch(1);

    // The score sits over its ring in a 38 × 38 frame.
    auto* gauge = new QWidget(this);
    gauge->setFixedSize(38, 38);
    // Ring and score share cell (0, 0), so the number is drawn over the ring.
    auto* stack = new QGridLayout(gauge);
    stack->setContentsMargins(0, 0, 0, 0);
    ring_ = new Ring(0, Qt::white, 4.5, gauge);
    ring_->setFixedSize(38, 38);
    stack->addWidget(ring_, 0, 0);
    score_ = Labels::make(QString(), Fonts::rounded(12, QFont::Bold), Qt::white, gauge);
    score_->setAlignment(Qt::AlignCenter);
    stack->addWidget(score_, 0, 0, Qt::AlignCenter);
    row->addWidget(gauge);

    // The first fill is not animated, so the ring opens already at the current score.
    display(false);
    // With `this` as context, the connection ends when the header is destroyed.
    connect(&monitor_, &SystemMonitor::healthScoreChanged, this, [this] { display(true); });
}

void HealthHeader::display(bool animated) {
    const int score = monitor_.healthScore();
    const Health::Verdict verdict = Health::verdict(score);
    ring_->setColor(QColor(verdict.colour.red, verdict.colour.green, verdict.colour.blue));
    // A score of 62 fills the ring to 0.62.
    ring_->setValue(score / 100.0, animated);
    score_->setText(QString::number(score));
    // Built from data and size, so the verdict text needs no terminating zero.
    health_->setText(QStringLiteral("Santé : ") + QString::fromUtf8(verdict.text.data(), qsizetype(verdict.text.size())));
}

QString HealthHeader::healthText() const { return health_->text(); }
QString HealthHeader::scoreText() const { return score_->text(); }
