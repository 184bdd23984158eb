/*
 * Shows the result of a clean from SmartScanModel's report: a round glowing mark, the amount freed
 * and a wrapping sentence whose tooltip and keyboard focus carry the details. showReport runs once
 * at construction and again on each reportChanged, refreshing all three. The "Terminé" button
 * calls the model's reset.
 */
#include "ui/pages/smartscan/report_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/smartscan/smart_scan_model.h"
#include "ui/components/reasons_focus.h"
#include "ui/components/report_banner.h"
#include "ui/pages/smartscan/smart_scan_texts.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/soft_shadow_effect.h"
#include "ui/theme/symbols.h"

namespace {

const QColor& green() {
    static const QColor colour = Palette::rgb(0x1ED6A8);
    return colour;
}

// Two discs and a white symbol, glowing all around in the discs' colour: a green check mark when
// the clean removed something, else the pages' warning triangle in orange.
class ReportMark : public QWidget {
public:
    // The outer disc fills this whole square.
    static constexpr int side = 190;

    explicit ReportMark(QWidget* parent) : QWidget(parent) {
        setFixedSize(side, side);
        // The shadow reads color_ through the lambda each time it is drawn, so a setLook change
        // also recolours the glow.
        setGraphicsEffect(new SoftShadowEffect(
            [this] {
                SoftShadow look;
                look.color = Palette::withOpacity(color_, 0.6);
                look.radius = 30;
                return look;
            },
            30, QPointF(), this));
    }

    void setLook(const QString& symbol, const QColor& color) {
        // Skips the repaint when neither symbol nor colour changes.
        if (symbol == symbol_ && color == color_) return;
        symbol_ = symbol;
        color_ = color;
        update();
    }
    const QString& symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withOpacity(color_, 0.18));
        // Outer disc of radius 95 at 18% opacity, inner disc of radius 70 at 28%, then the symbol
        // centred in a box sized for 60 points.
        painter.drawEllipse(centre, side / 2.0, side / 2.0);
        painter.setBrush(Palette::withOpacity(color_, 0.28));
        painter.drawEllipse(centre, 70.0, 70.0);
        const qreal box = Symbols::boxSide(60);
        Symbols::paint(painter, QRectF(centre.x() - box / 2, centre.y() - box / 2, box, box), symbol_, Qt::white, 60,
                       QFont::Bold);
    }

private:
    // Look shown until the first setLook: a green check mark.
    QString symbol_ = QStringLiteral("checkmark");
    QColor color_ = green();
};

} // namespace

ReportScreen::ReportScreen(SmartScanModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    // Spacing is set item by item: the button has 8 points more above it than the rest.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(36, 0, 36, 0);
    column->setSpacing(0);
    constexpr int spacing = 22;
    column->addStretch(1);
    mark_ = new ReportMark(this);
    column->addWidget(mark_, 0, Qt::AlignHCenter);
    column->addSpacing(spacing);
    freed_ = Labels::make(QString(), Fonts::rounded(40, QFont::ExtraBold), Qt::white, this);
    column->addWidget(freed_, 0, Qt::AlignHCenter);
    column->addSpacing(spacing);
    sentence_ = Labels::make(QString(), Fonts::body(), Palette::textDim(), this);
    sentence_->setAlignment(Qt::AlignHCenter);
    sentence_->setWordWrap(true);
    column->addWidget(sentence_);
    // The button gets 22 + 8 = 30 points above it.
    column->addSpacing(spacing + 8);
    done_ = new QPushButton(QStringLiteral("Terminé"), this);
    GlowButtonStyle::apply(done_, green(), true);
    column->addWidget(done_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(done_, &QPushButton::clicked, &model_, &SmartScanModel::reset);
    connect(&model_, &SmartScanModel::reportChanged, this, &ReportScreen::showReport);
    showReport();
}

QString ReportScreen::freedText() const { return freed_->text(); }
QString ReportScreen::sentence() const { return sentence_->text(); }

// mark_ is only ever assigned a ReportMark, in the constructor, so this cast holds.
QString ReportScreen::markSymbol() const { return static_cast<ReportMark*>(mark_)->symbol(); }

void ReportScreen::showReport() {
    const CleanReport& report = model_.report();
    // A clean that removed nothing at all gets no check mark, whatever its reasons.
    const QString symbol = SmartScanTexts::reportSymbol(report);
    // The colour follows the symbol: green for "checkmark", the system orange for any other.
    static_cast<ReportMark*>(mark_)->setLook(symbol, symbol == QStringLiteral("checkmark") ? green()
                                                                                          : SystemColor::orange());
    freed_->setText(SmartScanTexts::freed(report.freed));
    sentence_->setText(SmartScanTexts::reportSentence(report));
    // The items left in place are named when the sentence is pointed at or reached from the
    // keyboard, as on the pages' banners.
    const QString details = SmartScanTexts::reportDetails(report);
    sentence_->setToolTip(ReportBanner::toolTipFor(details));
    // The callback places the focus area around the label's current text, honouring its alignment.
    ReasonsFocus::offer(sentence_, details, [](const QWidget* label) {
        const auto* sentence = static_cast<const QLabel*>(label);
        return ReasonsFocus::aroundText(sentence, sentence->text(), sentence->alignment());
    });
}
