/*
 * Checks the mapping from symbol names to single glyphs of an icon font. Every name the program
 * uses must have a non-empty material name and a one-character glyph, the known names must be
 * exactly that list, and every module's icon must be among them. Unknown names get no glyph, yet
 * Symbols::paint still draws a fallback shape that differs from a real glyph. Symbols::icon
 * returns a non-null icon either way. inkedPixels measures a drawing by counting the pixels with
 * non-zero alpha on a transparent 48 by 48 canvas.
 */
#include "ui/theme/symbols.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ui/theme/module.h"

namespace {

// Every symbol name the program draws.
const char* const kUsedNames[] = {
    "sparkles", "sparkle.magnifyingglass", "wand.and.stars", "trash", "trash.fill", "trash.circle.fill",
    "trash.square", "shippingbox", "shippingbox.fill", "square.on.square", "square.on.square.fill",
    "xmark.app.fill", "xmark.circle.fill", "power", "power.circle.fill", "bolt.fill", "checkmark",
    "checkmark.circle.fill", "checkmark.shield.fill", "exclamationmark.triangle.fill", "info.circle",
    "circle.dotted", "lock", "lock.fill", "lock.shield", "hand.raised", "arrow.uturn.backward", "arrow.clockwise",
    "internaldrive", "memorychip", "doc.text", "doc.zipper", "doc.badge.gearshape", "hammer", "macwindow",
    "macwindow.on.rectangle", "gearshape.fill", "gearshape.2.fill", "magnifyingglass", "folder", "app",
};

// Counts the pixels a drawing of `name` leaves visible.
int inkedPixels(const QString& name) {
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Symbols::paint(painter, QRectF(0, 0, 48, 48), name, Qt::white, 30);
    // Painting on the image is finished before its pixels are read back.
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

TEST(SymbolMap, EveryUsedNameHasAGlyphInTheIconFont) {
    for (const char* name : kUsedNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Symbols::materialName(QString::fromLatin1(name)).isEmpty());
        // A size of 1 means a single UTF-16 unit, so each glyph is one character without a
        // surrogate pair.
        EXPECT_EQ(Symbols::glyph(QString::fromLatin1(name)).size(), 1);
        EXPECT_TRUE(Symbols::knownNames().contains(QString::fromLatin1(name)));
    }
    // Together with the contains checks above, equal sizes mean knownNames holds the listed names
    // and no others.
    EXPECT_EQ(Symbols::knownNames().size(), qsizetype(std::size(kUsedNames)));
}

TEST(SymbolMap, EveryModuleSymbolIsMapped) {
    for (Module module : Module::allCases()) EXPECT_FALSE(Symbols::glyph(module.icon()).isEmpty()) << module.icon().toStdString();
}

TEST(SymbolMap, UnknownNamesHaveNoGlyphButStillDrawAShape) {
    // Case variants and a name with an extra suffix count as unknown, just like the empty string.
    for (const char* name : {"not.a.symbol", "", "Sparkles", "sparkles.fill"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Symbols::materialName(QString::fromLatin1(name)).isEmpty());
        EXPECT_TRUE(Symbols::glyph(QString::fromLatin1(name)).isEmpty());
        // More than 20 visible pixels shows that a fallback shape was drawn rather than nothing.
        EXPECT_GT(inkedPixels(QString::fromLatin1(name)), 20);
    }
}

TEST(SymbolMap, KnownNamesDrawTheirGlyphNotTheFallback) {
    // glyph starts as a copy of fallback's size and format. Each image is filled transparent
    // before it is drawn on.
    QImage fallback(48, 48, QImage::Format_ARGB32_Premultiplied), glyph(fallback);
    for (auto [image, name] : {std::pair{&fallback, "not.a.symbol"}, std::pair{&glyph, "bolt.fill"}}) {
        image->fill(Qt::transparent);
        QPainter painter(image);
        Symbols::paint(painter, QRectF(0, 0, 48, 48), QString::fromLatin1(name), Qt::white, 30);
    }
    // The two images differ, so a known name takes the glyph path and not the fallback shape.
    EXPECT_NE(fallback, glyph);
    EXPECT_GT(inkedPixels("bolt.fill"), 20);
}

TEST(SymbolMap, IconsHaveAPixmapForWidgets) {
    const QIcon icon = Symbols::icon("folder", Qt::white, 13);
    EXPECT_FALSE(icon.isNull());
    // An unknown name still yields a non-null icon.
    EXPECT_FALSE(Symbols::icon("unknown.name", Qt::white, 13).isNull());
}

} // namespace
