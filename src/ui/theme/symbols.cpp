/*
 * Maps the program's symbol names to Material Icons glyphs through one static table, indexed by
 * name on first lookup. Drawing turns the glyph into a path centred in a square sized from the
 * text size; a name missing from the table, or a glyph the font lacks, draws a rounded outline
 * square instead. The icon from `icon` reuses the same drawing, rescaling the text size to the box
 * it is painted into.
 */
#include "ui/theme/symbols.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QtMath>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/theme/drawn_icon.h"
#include "ui/theme/fonts.h"

namespace {

// One table row; several program names may share a glyph, as "trash" and "trash.square" do.
struct Mapping {
    const char* name;      // symbol name used by the program
    const char* material;  // Material Icons name
    char32_t codepoint;    // its code point in the Material Icons font
};

constexpr Mapping kMappings[] = {
    {"sparkles", "auto_awesome", 0xE65F},
    {"sparkle.magnifyingglass", "saved_search", 0xEA11},
    {"wand.and.stars", "auto_fix_high", 0xE663},
    {"trash", "delete_outline", 0xE92E},
    {"trash.fill", "delete", 0xE872},
    {"trash.circle.fill", "delete_sweep", 0xE16C},
    {"trash.square", "delete_outline", 0xE92E},
    {"shippingbox", "inventory_2", 0xE1A1},
    {"shippingbox.fill", "inventory_2", 0xE1A1},
    {"square.on.square", "filter_none", 0xE3E0},
    {"square.on.square.fill", "content_copy", 0xE14D},
    {"xmark.app.fill", "disabled_by_default", 0xF230},
    {"xmark.circle.fill", "cancel", 0xE5C9},
    {"power", "power_settings_new", 0xE8AC},
    {"power.circle.fill", "power_settings_new", 0xE8AC},
    {"bolt.fill", "bolt", 0xEA0B},
    {"checkmark", "check", 0xE5CA},
    {"checkmark.circle.fill", "check_circle", 0xE86C},
    {"checkmark.shield.fill", "verified_user", 0xE8E8},
    {"exclamationmark.triangle.fill", "warning", 0xE002},
    {"info.circle", "info_outline", 0xE88F},
    {"circle.dotted", "radio_button_unchecked", 0xE836},
    {"lock", "lock_outline", 0xE899},
    {"lock.fill", "lock", 0xE897},
    {"lock.shield", "security", 0xE32A},
    {"hand.raised", "back_hand", 0xE764},
    {"arrow.uturn.backward", "undo", 0xE166},
    {"arrow.clockwise", "refresh", 0xE5D5},
    {"internaldrive", "storage", 0xE1DB},
    {"memorychip", "memory", 0xE322},
    {"doc.text", "description", 0xE873},
    {"doc.zipper", "folder_zip", 0xEB2C},
    {"doc.badge.gearshape", "settings_applications", 0xE8B9},
    {"hammer", "hardware", 0xEA59},
    {"macwindow", "web_asset", 0xE069},
    {"macwindow.on.rectangle", "tab", 0xE8D8},
    {"gearshape.fill", "settings", 0xE8B8},
    {"gearshape.2.fill", "miscellaneous_services", 0xF10C},
    {"magnifyingglass", "search", 0xE8B6},
    {"folder", "folder", 0xE2C7},
    {"app", "crop_square", 0xE3C6},
};

// The hash is built once and points into kMappings, which has static storage. A name listed twice
// would keep its later row; unknown names give null.
const Mapping* find(const QString& name) {
    static const QHash<QString, const Mapping*> index = [] {
        QHash<QString, const Mapping*> map;
        for (const Mapping& m : kMappings) map.insert(QString::fromLatin1(m.name), &m);
        return map;
    }();
    return index.value(name, nullptr);
}

// A Material glyph fills about 20/24 of its em square; this size makes it as tall as the
// symbol of text of the given size.
constexpr qreal kEmPerPoint = 1.2;

// NoFontMerging stops Qt from taking a missing glyph from another family, so an absent code point
// stays absent.
QFont iconFont(qreal size) {
    QFont font(QStringLiteral("Material Icons"));
    font.setStyleStrategy(QFont::NoFontMerging);
    Fonts::setSize(font, size * kEmPerPoint);
    return font;
}

// Both statics come from a 24-point probe; the font counts as installed only when the resolved
// family is exactly Material Icons, so a substitute family's answer from inFontUcs4 is never used.
bool fontHas(char32_t codepoint) {
    static const bool installed = QFontInfo(iconFont(24)).family() == QLatin1String("Material Icons");
    static const QFontMetricsF metrics(iconFont(24));
    return installed && metrics.inFontUcs4(codepoint);
}

void paintFallback(QPainter& painter, const QRectF& box, const QColor& color) {
    const qreal side = box.width() * 0.66;
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QPen pen(color, qMax(1.0, box.width() * 0.08));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(square, side * 0.22, side * 0.22);
}

} // namespace

const QStringList& Symbols::knownNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const Mapping& m : kMappings) list << QString::fromLatin1(m.name);
        return list;
    }();
    return names;
}

QString Symbols::materialName(const QString& name) {
    const Mapping* m = find(name);
    return m ? QString::fromLatin1(m->material) : QString();
}

// Empty for unknown names and for code points fontHas rejects; paint takes empty as the cue for
// the fallback outline.
QString Symbols::glyph(const QString& name) {
    const Mapping* m = find(name);
    if (!m || !fontHas(m->codepoint)) return {};
    return QString::fromUcs4(&m->codepoint, 1);
}

qreal Symbols::boxSide(qreal size) { return size * kEmPerPoint; }

void Symbols::paint(QPainter& painter, const QRectF& box, const QString& name, const QColor& color, qreal size,
                    QFont::Weight weight) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = boxSide(size);
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const QString text = glyph(name);
    if (text.isEmpty()) {
        paintFallback(painter, square, color);
    } else {
        // Centred on its drawn shape: the glyphs sit in the middle of their design square.
        QPainterPath path;
        // Laid out at the origin, the path is then moved so its bounding box centre meets the
        // square's centre, ignoring baseline and side bearings.
        path.addText(QPointF(0, 0), iconFont(size), text);
        path.translate(square.center() - path.boundingRect().center());
        // Weights from DemiBold outline the glyph with a stroke of 4% of the size, Bold and
        // heavier with 6%; at size 10, Bold adds a 0.6-wide stroke. Lighter weights fill only.
        painter.setPen(weight >= QFont::DemiBold ? QPen(color, size * (weight >= QFont::Bold ? 0.06 : 0.04))
                                                 : QPen(Qt::NoPen));
        painter.setBrush(color);
        painter.drawPath(path);
    }
    painter.restore();
}

QIcon Symbols::icon(const QString& name, const QColor& color, qreal size, QFont::Weight weight) {
    // Fills whatever box it is asked for, as a picture of its natural size would when scaled.
    const qreal natural = boxSide(size);
    return DrawnIcon::make(
        [=](QPainter& painter, const QRectF& box) {
            // The text size is scaled by the box's shorter side over the natural side: size 10 has
            // a natural side of 12, so a 24-wide box paints at size 20, whose boxSide is 24.
            paint(painter, box, name, color, size * std::min(box.width(), box.height()) / natural, weight);
        },
        {QSize(qCeil(natural), qCeil(natural))});
}
