/*
 * Checks that TabularText and TabularLabel give every digit one common width, so changing figures
 * do not shift the text around them, while other characters keep the font's own advance.
 * inkedColumns draws text into a transparent image and reports the outermost inked columns, which
 * lets the alignment test measure where painting landed.
 */
#include "ui/components/tabular_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "ui/theme/fonts.h"

namespace {

// Each entry pairs a font with two texts that differ only in their digits, so equal widths can
// only come from digits sharing one width.
struct Figures {
    QFont font;
    QString narrow, wide;  // the same text with narrow and wide digits
};

TEST(TabularText, EveryDigitTakesTheSameWidth) {
    const Figures figures[] = {
        {Fonts::body(), "111,1 Mo", "888,8 Mo"},
        {QFont("Inter"), "111 Mo", "888 Mo"},
        {Fonts::system(13, QFont::DemiBold), "1 %", "8 %"},
    };
    for (const Figures& f : figures) {
        EXPECT_DOUBLE_EQ(TabularText::width(f.font, f.narrow), TabularText::width(f.font, f.wide)) << f.narrow.toStdString();
        TabularLabel narrow(f.font, Qt::white), wide(f.font, Qt::white);
        narrow.setText(f.narrow);
        wide.setText(f.wide);
        EXPECT_DOUBLE_EQ(narrow.textWidth(), wide.textWidth()) << f.narrow.toStdString();
        EXPECT_EQ(narrow.sizeHint().width(), wide.sizeHint().width()) << f.narrow.toStdString();
        EXPECT_EQ(narrow.text(), f.narrow);
    }
}

TEST(TabularText, OnlyDigitsAreWidened) {
    const QFont font = Fonts::body();
    // Text without digits measures exactly as QFontMetricsF does, and an empty string measures
    // zero.
    EXPECT_DOUBLE_EQ(TabularText::width(font, "Zéro Ko"), QFontMetricsF(font).horizontalAdvance("Zéro Ko"));
    EXPECT_DOUBLE_EQ(TabularText::width(font, QString()), 0);
}

// Where the first and last inked columns of `text` fall when drawn in a 200-wide box.
std::pair<int, int> inkedColumns(Qt::Alignment alignment, const QString& text) {
    QImage image(200, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(Fonts::body());
    painter.setPen(Qt::white);
    TabularText::paint(painter, QRectF(0, 0, 200, 30), alignment, text);
    painter.end();
    int first = -1, last = -1;
    // Columns go left to right and each stops at its first inked pixel, so first is set once while
    // last ends on the rightmost inked column; both stay -1 if nothing was drawn.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(TabularText, PaintsWhereTheAlignmentSays) {
    const auto [leftStart, leftEnd] = inkedColumns(Qt::AlignLeft, "42 Go");
    const auto [rightStart, rightEnd] = inkedColumns(Qt::AlignRight, "42 Go");
    const auto [centreStart, centreEnd] = inkedColumns(Qt::AlignHCenter, "42 Go");
    EXPECT_LT(leftStart, 5);
    EXPECT_GT(rightEnd, 194);
    EXPECT_NEAR((centreStart + centreEnd) / 2.0, 100, 3);
    EXPECT_EQ(leftEnd - leftStart, rightEnd - rightStart);
}

} // namespace
