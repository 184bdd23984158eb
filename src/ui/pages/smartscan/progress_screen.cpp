/*
 * Shows a scan or a clean in progress from SmartScanModel: a glowing dial holding a spinning ring
 * with a symbol and headline on top, and below it a list of steps. Three slots answer the model's
 * phase, progress and steps signals. Each is guarded by follows(), so once the phase is neither
 * scanning nor cleaning nothing changes and the screen keeps its last look. showPhase sets the
 * colour, symbol and steps' visibility, then calls showProgress for the headline. showSteps
 * rebuilds its rows only when the step count changes; otherwise it only updates their marks and
 * titles.
 */
#include "ui/pages/smartscan/progress_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "models/smartscan/smart_scan_model.h"
#include "ui/pages/smartscan/smart_scan_texts.h"
#include "ui/pages/smartscan/spinning_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_view.h"

namespace {

constexpr int glowSide = 340;
constexpr int ringSide = 230;

// Built on the first call and returned by reference.
const QColor& green() {
    static const QColor colour = Palette::rgb(0x1ED6A8);
    return colour;
}

const QColor& violet() {
    static const QColor colour = Palette::rgb(0x8B6CFF);
    return colour;
}

// The 340-point glow behind the ring, with the ring and the figure stacked on its centre.
class Dial : public QWidget {
public:
    explicit Dial(QWidget* parent) : QWidget(parent) { setFixedSize(glowSide, glowSide); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        // The gradient stays solid inside a radius of 10 out of 170 (a stop at about 0.059), then
        // fades to transparent at the edge.
        constexpr qreal inner = 10, outer = glowSide / 2.0;
        QRadialGradient glow(centre, outer);
        glow.setColorAt(0, Palette::withOpacity(violet(), 0.35));
        glow.setColorAt(inner / outer, Palette::withOpacity(violet(), 0.35));
        glow.setColorAt(1, Palette::withOpacity(violet(), 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, outer, outer);
    }
};

} // namespace

ProgressScreen::ProgressScreen(SmartScanModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(34);
    column->addStretch(1);

    auto* dial = new Dial(this);
    // Ring and figure share grid cell 0, 0, both centred, so they stack on the dial's centre.
    auto* centre = new QGridLayout(dial);
    centre->setContentsMargins(0, 0, 0, 0);
    // The ring's line straddles its 230-point circle, so the widget is a line wider.
    ring_ = new SpinningRing(violet(), dial);
    // The line width is truncated to whole points before being added to 230.
    const int ringWidget = ringSide + int(SpinningRing::lineWidth);
    ring_->setFixedSize(ringWidget, ringWidget);
    centre->addWidget(ring_, 0, 0, Qt::AlignCenter);

    auto* figure = new QWidget(dial);
    auto* figureColumn = new QVBoxLayout(figure);
    figureColumn->setContentsMargins(0, 0, 0, 0);
    figureColumn->setSpacing(6);
    // Empty until showPhase picks the symbol for the phase.
    symbol_ = new SymbolView(QString(), Qt::white, 40, QFont::DemiBold, figure);
    figureColumn->addWidget(symbol_, 0, Qt::AlignHCenter);
    headline_ = Labels::make(QString(), Fonts::rounded(26, QFont::Bold), Qt::white, figure);
    headline_->setAlignment(Qt::AlignHCenter);
    figureColumn->addWidget(headline_, 0, Qt::AlignHCenter);
    centre->addWidget(figure, 0, 0, Qt::AlignCenter);
    column->addWidget(dial, 0, Qt::AlignHCenter);

    steps_ = new QWidget(this);
    auto* list = new QVBoxLayout(steps_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);
    column->addWidget(steps_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The three signals only report later changes, so the calls below show the model's state at
    // construction.
    connect(&model_, &SmartScanModel::phaseChanged, this, &ProgressScreen::showPhase);
    connect(&model_, &SmartScanModel::progressChanged, this, &ProgressScreen::showProgress);
    connect(&model_, &SmartScanModel::stepsChanged, this, &ProgressScreen::showSteps);
    showSteps();
    showPhase();
}

QString ProgressScreen::symbol() const { return symbol_->symbol(); }
QString ProgressScreen::headline() const { return headline_->text(); }
bool ProgressScreen::showsSteps() const { return !steps_->isHidden(); }

bool ProgressScreen::follows() const {
    // Once the scan or the clean is over the screen is leaving: it fades out with its last look.
    const SmartScanModel::Phase phase = model_.phase();
    // Only these two phases let the slots change anything.
    return phase == SmartScanModel::Phase::scanning || phase == SmartScanModel::Phase::cleaning;
}

void ProgressScreen::showPhase() {
    if (!follows()) return;
    const bool cleaning = model_.phase() == SmartScanModel::Phase::cleaning;
    ring_->setColor(cleaning ? green() : violet());
    symbol_->setSymbol(cleaning ? QStringLiteral("wand.and.stars") : QStringLiteral("sparkle.magnifyingglass"));
    // Steps show only while scanning; the clean shows the ring and headline alone.
    steps_->setVisible(model_.phase() == SmartScanModel::Phase::scanning);
    showProgress();
}

void ProgressScreen::showProgress() {
    if (!follows()) return;
    const bool cleaning = model_.phase() == SmartScanModel::Phase::cleaning;
    // A fixed text while cleaning; while scanning, the model's progress as a percentage.
    headline_->setText(cleaning ? QStringLiteral("Nettoyage…") : SmartScanTexts::progressPercent(model_.progress()));
}

void ProgressScreen::showSteps() {
    if (!follows()) return;
    const auto& steps = model_.steps();
    auto* list = static_cast<QVBoxLayout*>(steps_->layout());
    // Same count: the existing widgets are reused and only relabelled below.
    if (rows_.size() != steps.size()) {
        for (const StepRow& row : rows_) {
            // Mark and title were created with their line widget as parent, so deleting that line
            // removes the whole row.
            delete row.mark->parentWidget();
        }
        rows_.clear();
        const QFont font = Fonts::system(14, QFont::Medium);
        // Lines are appended in the model's order, so rows_[i] always belongs to steps[i].
        for (std::size_t i = 0; i < steps.size(); ++i) {
            auto* line = new QWidget(steps_);
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(12);
            StepRow parts {new SymbolView(QString(), Qt::white, 17, QFont::Normal, line),
                           Labels::make(QString(), font, Qt::white, line)};
            row->addWidget(parts.mark, 0, Qt::AlignVCenter);
            row->addWidget(parts.title, 0, Qt::AlignVCenter);
            row->addStretch(1);
            list->addWidget(line);
            rows_.push_back(parts);
        }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        // Done steps get a green filled check; pending ones a faint dotted circle and dimmed
        // title.
        rows_[i].mark->setSymbol(step.done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle.dotted"));
        rows_[i].mark->setColor(step.done ? green() : Palette::textFaint());
        rows_[i].title->setText(QString::fromStdString(step.title));
        Labels::setColor(rows_[i].title, step.done ? QColor(Qt::white) : Palette::textDim());
    }
}
