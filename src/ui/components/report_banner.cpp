#include "ui/components/report_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>

#include "ui/components/reasons_focus.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/rounded_panel.h"
#include "ui/theme/symbol_view.h"

ReportBanner::ReportBanner(const CleanReport& report, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(28, 0, 28, 0);
    const QColor green = SystemColor::green();
    panel_ = new RoundedPanel(12, Palette::withOpacity(green, 0.12), Palette::withOpacity(green, 0.25), this);
    outer->addWidget(panel_);

    auto* row = new QHBoxLayout(panel_);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    symbol_ = new SymbolView(QString(), green, 13, QFont::Normal, panel_);
    text_ = Labels::make(QString(), Fonts::callout(), Qt::white, panel_);
    text_->setWordWrap(true);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(text_, 1, Qt::AlignVCenter);
    setReport(report);
}

void ReportBanner::setReport(const CleanReport& report) {
    const bool clean = report.errors.empty();
    symbol_->setSymbol(clean ? "checkmark.circle.fill" : "exclamationmark.triangle.fill");
    symbol_->setColor(clean ? SystemColor::green() : SystemColor::orange());
    text_->setText(QString::fromStdString(report.summary()));
    // The panel holds the tooltip, so that the symbol and the sentence lead to it as well; it is
    // also the Tab stop that shows them from the keyboard.
    details_ = QString::fromStdString(report.details());
    panel_->setToolTip(toolTipFor(details_));
    // The banner has no room above or below its panel: the ring is drawn just inside it.
    ReasonsFocus::offer(panel_, details_, [](const QWidget* panel) {
        return FocusRing::within({QRectF(panel->rect()), 12});
    });
}

QString ReportBanner::toolTipFor(const QString& details) {
    if (details.isEmpty()) return {};
    return Qt::convertFromPlainText(details, Qt::WhiteSpaceNormal);
}

QString ReportBanner::text() const { return text_->text(); }
QString ReportBanner::symbol() const { return symbol_->symbol(); }
QColor ReportBanner::symbolColor() const { return symbol_->color(); }
QWidget* ReportBanner::reasonsHolder() const { return panel_; }
