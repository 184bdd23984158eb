/*
 * Checks that a GaugeTile passes its title, value, main and detail texts and colour to its ring
 * and labels, and that it styles and lays them out as a page would. HostedTile puts one tile alone
 * in a margin-free row of a shown host widget, so the geometry tests see sizes the layout really
 * gave. The fitting tests then call the main and detail FittedLabels directly with the width each
 * label received, to check shrinking and cutting.
 */
#include "ui/gauges/gauge_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/gauges/fitted_label.h"
#include "ui/theme/palette.h"
#include "ui/theme/ring.h"

namespace {

const QColor kCyan = Palette::rgb(0x35D3FF);

// A tile laid out as a page would: alone in a row `width` wide.
struct HostedTile {
    // The host owns the row layout and, through it, the tile. `tile` is a non-owning pointer that
    // is valid only while `host` lives.
    QWidget host;
    GaugeTile* tile;
    HostedTile(int width, const QString& main, const QString& sub = "9,8 Go", double value = 0.62) {
        auto* row = new QHBoxLayout(&host);
        row->setContentsMargins(0, 0, 0, 0);
        tile = new GaugeTile("Mémoire", value, main, sub, kCyan);
        row->addWidget(tile);
        // A height of 300 is more than the tile needs. The layout test expects the tile to keep
        // its own height of 116 rather than stretch to fill it.
        host.resize(width, 300);
        host.show();
    }
};

TEST(GaugeTile, ShowsItsFieldsAsGivenAndFollowsChanges) {
    GaugeTile tile("Mémoire", 0.62, "62 %", "9,8 Go", kCyan);
    EXPECT_EQ(tile.title(), "Mémoire");
    EXPECT_EQ(tile.value(), 0.62);
    EXPECT_EQ(tile.main(), "62 %");
    EXPECT_EQ(tile.sub(), "9,8 Go");
    EXPECT_EQ(tile.color(), kCyan);
    EXPECT_EQ(tile.ring()->color(), kCyan);
    EXPECT_EQ(tile.ring()->lineWidth(), 6);

    tile.setTitle("Processeur");
    // The test reads shownValue right after this call, so with false the ring must already show
    // 0.3.
    tile.setValue(0.3, false);
    tile.setMain("30 %");
    tile.setSub("utilisé");
    tile.setColor(Palette::amber());
    EXPECT_EQ(tile.titleLabel()->text(), "Processeur");
    EXPECT_EQ(tile.ring()->shownValue(), 0.3);
    EXPECT_EQ(tile.mainLabel()->text(), "30 %");
    EXPECT_EQ(tile.subLabel()->text(), "utilisé");
    EXPECT_EQ(tile.ring()->color(), Palette::amber());
}

TEST(GaugeTile, ValuesOutsideTheRangeReachTheRingUnchanged) {
    // Values below 0 and above 1 are included to show the tile passes them to the ring without
    // clamping.
    for (double value : {-0.2, 0.0, 1.0, 1.5}) {
        GaugeTile tile("Disque", value, "x", "y", kCyan);
        EXPECT_EQ(tile.ring()->value(), value);
    }
}

TEST(GaugeTile, TextStylesAndColours) {
    GaugeTile tile("Disque", 0.4, "245 Go", "libres · 43 %", kCyan);
    EXPECT_EQ(tile.titleLabel()->font().weight(), QFont::DemiBold);
    EXPECT_EQ(tile.titleLabel()->color(), Palette::textDim());
    EXPECT_EQ(tile.mainLabel()->font().pixelSize(), 15);
    EXPECT_EQ(tile.mainLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(tile.mainLabel()->color(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(tile.mainLabel()->minimumScale(), 0.8);
    EXPECT_EQ(tile.subLabel()->color(), Palette::textFaint());
    EXPECT_DOUBLE_EQ(tile.subLabel()->minimumScale(), 1.0);
}

TEST(GaugeTile, StretchesToTheOfferedWidthWithRingAndTextsAtTheLeadingEdge) {
    HostedTile hosted(600, "62 %");
    EXPECT_EQ(hosted.tile->width(), 600);
    // The ring sits inside the 12-point padding and is centred vertically: with a tile height of
    // 116 its top is 58 − 22 = 36, and it is 44 by 44.
    EXPECT_EQ(hosted.tile->ring()->geometry(), QRect(12, hosted.tile->height() / 2 - 22, 44, 44));
    // The main text starts after the padding, the ring and a 10-point gap: 12 + 44 + 10 = 66.
    EXPECT_EQ(hosted.tile->mainLabel()->x(), 12 + 44 + 10);
    // Never shorter than the 92-point row plus its padding, and no taller when offered more.
    EXPECT_EQ(hosted.tile->height(), 92 + 24);
}

TEST(GaugeTile, ALongMainLineShrinksToEightTenthsThenIsCut) {
    HostedTile hosted(220, "62 %");
    FittedLabel* main = hosted.tile->mainLabel();
    const qreal width = main->width();
    EXPECT_EQ(main->fittedScale(width), 1.0);
    EXPECT_EQ(main->shownText(width), "62 %");

    // Slightly too long: a smaller font, the whole text.
    QString text = "1234567890";
    while (QFontMetricsF(main->font()).horizontalAdvance(text + "0") < width * 1.1) text += "0";
    main->setText(text);
    EXPECT_LT(main->fittedScale(width), 1.0);
    EXPECT_GT(main->fittedScale(width), 0.8);
    const QFont shrunk = main->fittedFont(width);
    EXPECT_LT(QFontMetricsF(shrunk).horizontalAdvance(text), QFontMetricsF(main->font()).horizontalAdvance(text));
    EXPECT_LE(QFontMetricsF(shrunk).horizontalAdvance(main->shownText(width)), width);

    // Far too long: no smaller than 0.8 of the size, then an ellipsis, on one line.
    main->setText(QString(80, QChar('8')));
    // Eighty digits cannot fit even at 0.8 of the size, so the scale stays at the floor and the
    // text is cut with U+2026.
    EXPECT_DOUBLE_EQ(main->fittedScale(width), 0.8);
    EXPECT_TRUE(main->shownText(width).endsWith(QChar(0x2026)));
    EXPECT_FALSE(main->shownText(width).contains('\n'));
    // The height equals the size hint, which shows that cutting the text keeps it on a single
    // line.
    EXPECT_EQ(main->height(), main->sizeHint().height());
}

TEST(GaugeTile, ALongDetailLineIsCutWithoutShrinking) {
    HostedTile hosted(200, "62 %", "un très long texte de détail qui ne tient pas dans la tuile");
    FittedLabel* sub = hosted.tile->subLabel();
    const qreal width = sub->width();
    // The detail label's minimum scale is 1.0, so it keeps its full size and only cuts the text.
    EXPECT_EQ(sub->fittedScale(width), 1.0);
    EXPECT_TRUE(sub->shownText(width).endsWith(QChar(0x2026)));
}

} // namespace
