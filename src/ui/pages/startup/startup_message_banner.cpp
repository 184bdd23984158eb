/*
 * Draws the banner as a painted Panel inside outer margins, holding an info symbol and a
 * WrappingLabel. text and setText pass straight through to that label. The panel reads the
 * module's accent on every paint, so its tint follows a module change without being rebuilt.
 */
#include "ui/pages/startup/startup_message_banner.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/pages/startup/wrapping_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbol_view.h"

namespace {
// The panel itself; its tint follows the module the page is drawn for.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Radius-12 rounded rectangle filled with the accent at 14% opacity.
        painter.fillPath(Shapes::continuousRect(QRectF(rect()), 12),
                         Palette::withOpacity(Theme::moduleOf(this).accent(), 0.14));
    }
};
}

StartupMessageBanner::StartupMessageBanner(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    // These are the same 28-pixel side margins as the list column in StartupView, with 8 below to
    // separate the banner from the list.
    outer->setContentsMargins(28, 0, 28, 8);
    auto* panel = new Panel(this);
    outer->addWidget(panel);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(new SymbolView(QStringLiteral("info.circle"), Qt::white, 13, QFont::Normal, panel), 0,
                   Qt::AlignVCenter);
    text_ = new WrappingLabel(QString(), Fonts::callout(), Qt::white, panel);
    // Stretch 1 gives the label the free width. Its height-for-width then makes the panel taller
    // as the text wraps onto more lines.
    row->addWidget(text_, 1, Qt::AlignVCenter);
}

QString StartupMessageBanner::text() const { return text_->text(); }
void StartupMessageBanner::setText(const QString& text) { text_->setText(text); }
