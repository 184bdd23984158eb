/*
 * Paints a section heading by hand: the title, a count capsule and a caption, all on one shared
 * baseline. geometry() measures everything from the fonts on each call, and sizeHint,
 * minimumSizeHint and paintEvent all derive from it, so measurement and drawing agree. The minimum
 * width leaves out the caption, and paintEvent elides the caption when the width runs short.
 */
#include "ui/pages/startup/startup_section_header.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ui/pages/startup/capsule_text.h"
#include "ui/theme/fonts.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"

namespace {
constexpr qreal spaceAbove = 10;
constexpr qreal spacing = 8;
const QMarginsF countPadding(7, 2, 7, 2);

QFont titleFont() { return Fonts::system(15, QFont::DemiBold); }
QFont countFont() {
    QFont font = Fonts::caption();
    font.setWeight(QFont::Bold);
    return font;
}
QFont captionFont() { return Fonts::caption(); }
}

// Where the parts sit on one baseline, measured from the widget's top left.
struct StartupSectionHeader::Geometry {
    // Distance from the widget's top to the shared baseline; height is that distance plus the
    // deepest descent.
    qreal baseline;
    qreal height;
    qreal titleWidth;
    QSizeF capsule;
    qreal captionWidth;
};

StartupSectionHeader::StartupSectionHeader(QString title, QString caption, int count, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), caption_(std::move(caption)), count_(count) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

StartupSectionHeader::Geometry StartupSectionHeader::geometry() const {
    const QFontMetricsF title(titleFont()), count(countFont()), caption(captionFont());
    Geometry g;
    // The capsule's padding counts toward its extent because its fill reaches beyond the count's
    // glyphs. For example, a title ascent of 14 against a count ascent of 10 plus a top padding of
    // 2 gives above = 14, so baseline = 10 + 14 = 24.
    const qreal above = std::max({title.ascent(), count.ascent() + countPadding.top(), caption.ascent()});
    const qreal below = std::max({title.descent(), count.descent() + countPadding.bottom(), caption.descent()});
    g.baseline = spaceAbove + above;
    g.height = g.baseline + below;
    g.titleWidth = title.horizontalAdvance(title_);
    g.capsule = CapsuleText::size(countText(), countFont(), countPadding);
    g.captionWidth = caption.horizontalAdvance(caption_);
    return g;
}

QSize StartupSectionHeader::sizeHint() const {
    const Geometry g = geometry();
    // Preferred width is title + 8 + capsule + 8 + caption, all on one line.
    return {qCeil(g.titleWidth + spacing + g.capsule.width() + spacing + g.captionWidth), qCeil(g.height)};
}

QSize StartupSectionHeader::minimumSizeHint() const {
    const Geometry g = geometry();
    return {qCeil(g.titleWidth + spacing + g.capsule.width()), qCeil(g.height)};
}

void StartupSectionHeader::paintEvent(QPaintEvent*) {
    const Geometry g = geometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setFont(titleFont());
    painter.setPen(Qt::white);
    painter.drawText(QPointF(0, g.baseline), title_);

    const QFontMetricsF count(countFont());
    // The capsule's top is the baseline minus the count's ascent and top padding, so the count's
    // text sits on the title's baseline.
    const QRectF capsule(g.titleWidth + spacing, g.baseline - count.ascent() - countPadding.top(), g.capsule.width(),
                         g.capsule.height());
    const QColor accent = Theme::moduleOf(this).accent();
    CapsuleText::paint(painter, capsule, countText(), countFont(), Qt::white, Palette::withOpacity(accent, 0.25));

    // The caption keeps to the right edge and gives way first when the row is narrow.
    const qreal captionLeft = capsule.right() + spacing;
    const QFontMetricsF caption(captionFont());
    // The available width is clamped at 0, so a header too narrow for the title and capsule shows
    // no caption instead of passing a negative width.
    const QString shown = caption.elidedText(caption_, Qt::ElideRight, qMax(0.0, width() - captionLeft));
    painter.setFont(captionFont());
    painter.setPen(Palette::textFaint());
    // Right-aligned: the x position is the widget width minus the width of the shown text, elided
    // or not.
    painter.drawText(QPointF(width() - caption.horizontalAdvance(shown), g.baseline), shown);
}
