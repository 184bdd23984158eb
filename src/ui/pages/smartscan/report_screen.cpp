#include "ui/pages/smartscan/report_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/smartscan/smart_scan_model.h"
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

// Two green discs and a white check mark, glowing green all around.
class CheckMark : public QWidget {
public:
    static constexpr int side = 190;

    explicit CheckMark(QWidget* parent) : QWidget(parent) {
        setFixedSize(side, side);
        setGraphicsEffect(new SoftShadowEffect(
            [] {
                SoftShadow look;
                look.color = Palette::withOpacity(green(), 0.6);
                look.radius = 30;
                return look;
            },
            30, QPointF(), this));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withOpacity(green(), 0.18));
        painter.drawEllipse(centre, side / 2.0, side / 2.0);
        painter.setBrush(Palette::withOpacity(green(), 0.28));
        painter.drawEllipse(centre, 70.0, 70.0);
        const qreal box = Symbols::boxSide(60);
        Symbols::paint(painter, QRectF(centre.x() - box / 2, centre.y() - box / 2, box, box),
                       QStringLiteral("checkmark"), Qt::white, 60, QFont::Bold);
    }
};

} // namespace

ReportScreen::ReportScreen(SmartScanModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    // Spacing is set item by item: the button has 8 points more above it than the rest.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(36, 0, 36, 0);
    column->setSpacing(0);
    constexpr int spacing = 22;
    column->addStretch(1);
    column->addWidget(new CheckMark(this), 0, Qt::AlignHCenter);
    column->addSpacing(spacing);
    freed_ = Labels::make(QString(), Fonts::rounded(40, QFont::ExtraBold), Qt::white, this);
    column->addWidget(freed_, 0, Qt::AlignHCenter);
    column->addSpacing(spacing);
    sentence_ = Labels::make(QString(), Fonts::body(), Palette::textDim(), this);
    sentence_->setAlignment(Qt::AlignHCenter);
    sentence_->setWordWrap(true);
    column->addWidget(sentence_);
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

void ReportScreen::showReport() {
    const CleanReport& report = model_.report();
    freed_->setText(SmartScanTexts::freed(report.freed));
    sentence_->setText(SmartScanTexts::reportSentence(report));
    // The items left in place are named when the sentence is pointed at, as on the pages' banners.
    sentence_->setToolTip(ReportBanner::toolTipFor(report));
}
