/*
 * Tests ElidedLabel, a one-line label that shortens its text with an ellipsis by its elide mode
 * while text() keeps the full string. When the line is shortened, or details are set, it puts the
 * full text or the details in a tooltip that is never read as markup. It flattens breaks into
 * spaces by the same rule as Text::oneLine and reports size hints that let it shrink. Each test
 * builds a label with the body font, white and a mode, sets text, resizes it and reads shownText()
 * and toolTip().
 */
#include "ui/components/elided_label.h"

#include <gtest/gtest.h>

#include <QTextDocument>

#include "core/files/display_name.h"
#include "ui/theme/fonts.h"

namespace {

// Starts with "~/Lib" and ends with "cache.db", the two ends the elision checks look for; far too
// wide for 150 or 120 pixels.
const QString longPath = QStringLiteral("~/Library/Caches/com.example.photobooth/a/long/way/down/cache.db");

TEST(ElidedLabel, ShortensWhereItsModeSays) {
    // ElideRight keeps only the start, ElideLeft only the end, ElideMiddle both ends around the
    // ellipsis.
    struct Case { Qt::TextElideMode mode; bool keepsStart, keepsEnd; };
    const Case cases[] = {
        {Qt::ElideRight, true, false},
        {Qt::ElideMiddle, true, true},
        {Qt::ElideLeft, false, true},
    };
    for (const Case& c : cases) {
        ElidedLabel label(Fonts::body(), Qt::white, c.mode);
        label.setText(longPath);
        // The height comes from sizeHint, so only the 150-pixel width forces the shortening.
        label.resize(150, label.sizeHint().height());
        const QString shown = label.shownText();
        // U+2026 is the single ellipsis character; every mode must insert it.
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_EQ(shown.startsWith(QStringLiteral("~/Lib")), c.keepsStart) << shown.toStdString();
        EXPECT_EQ(shown.endsWith(QStringLiteral("cache.db")), c.keepsEnd) << shown.toStdString();
        // Shortening touches only the drawn line: text() still returns the string that was set.
        EXPECT_EQ(label.text(), longPath);
    }
}

TEST(ElidedLabel, TheWholeTextIsTheTooltipOnlyWhenTheLineIsShortened) {
    ElidedLabel label(Fonts::body(), Qt::white, Qt::ElideMiddle);
    label.setText(longPath);
    // At its hint width the whole path fits, so there is no tooltip; only the 120-pixel resize
    // adds one, and a text that fits clears it again.
    label.resize(label.sizeHint());
    label.show();
    EXPECT_EQ(label.shownText(), longPath);
    EXPECT_TRUE(label.toolTip().isEmpty());
    label.resize(120, label.height());
    EXPECT_EQ(label.toolTip(), longPath);
    label.setText(QStringLiteral("a.db"));
    EXPECT_TRUE(label.toolTip().isEmpty());
    // The accessible name follows the full text set.
    EXPECT_EQ(label.accessibleName(), "a.db");
}

TEST(ElidedLabel, DetailsAreTheTooltipAtAnyWidthAndAreNeverReadAsMarkup) {
    ElidedLabel label(Fonts::body(), Qt::white, Qt::ElideRight);
    label.setText(QStringLiteral("2 éléments"));
    // Markup-like tags and a newline test that the details tooltip is escaped, not parsed.
    label.setDetails(QStringLiteral("<b>cache</b> : refusé\nlogs : refusé"));
    label.resize(label.sizeHint());
    label.show();
    // The details stay the tooltip both when the line fits and when 20 pixels shorten it.
    for (int width : {label.sizeHint().width(), 20}) {
        label.resize(width, label.height());
        QTextDocument shown;
        shown.setHtml(label.toolTip());
        // Parsing the tooltip as HTML must give back the literal string, tags included, so the
        // label must have escaped them.
        EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>cache</b> : refusé\nlogs : refusé")) << width;
    }
    label.setDetails(QString());
    // The loop left the width at 20, so the line is shortened and the tooltip falls back to the
    // whole text.
    EXPECT_EQ(label.toolTip(), QStringLiteral("2 éléments")) << "shortened, without details: the whole line";

    label.setColor(QColor(0xFF9F0A));
    EXPECT_EQ(label.color(), QColor(0xFF9F0A));
}

TEST(ElidedLabel, AShortenedNameIsItsTooltipNeverReadAsMarkup) {
    // Names come from others (a process, a launchd job): one that looks like markup stays text.
    const QString name = QStringLiteral("<img src=\"/tmp/x.png\"><b>Grand</b> nom d'une appli qui ne tient pas");
    ElidedLabel label(Fonts::body(), Qt::white, Qt::ElideRight);
    label.setText(name);
    label.resize(60, label.sizeHint().height());
    label.show();
    ASSERT_NE(label.shownText(), name);
    QTextDocument shown;
    // Mirrors how Qt decides to render a tooltip, so the check holds whether the label sends
    // escaped HTML or plain text.
    if (Qt::mightBeRichText(label.toolTip())) shown.setHtml(label.toolTip());
    else shown.setPlainText(label.toolTip());
    EXPECT_EQ(shown.toPlainText(), name);
}

TEST(ElidedLabel, LineBreaksShowAsSpaces) {
    ElidedLabel label(Fonts::body(), Qt::white, Qt::ElideRight);
    // Newline, carriage return, tab, U+2028 and U+2029 each become one space in the shown line.
    label.setText(QStringLiteral("a\nb\rc\td\u2028e\u2029f"));
    label.resize(label.sizeHint());
    EXPECT_EQ(label.shownText(), "a b c d e f");
    EXPECT_EQ(label.text(), QStringLiteral("a\nb\rc\td\u2028e\u2029f"));
}

TEST(ElidedLabel, ItsLineFollowsTheOneRuleOfTheNamesShownElsewhere) {
    struct Case { const char* label; const char* text; const char* line; };
    const Case cases[] = {
        {"a hidden break before an extension", "Mail\n\u202Etxt.exe", "Mail txt.exe"},
        {"a run of breaks", "a\r\n\r\nb", "a b"},
        {"breaks at the ends", "\ttail\n", "tail"},
        {"an escape sequence", "\x1b[2Jred", "[2Jred"},
    };
    for (const Case& c : cases) {
        ElidedLabel label(Fonts::body(), Qt::white, Qt::ElideRight);
        label.setText(QString::fromUtf8(c.text));
        label.resize(label.sizeHint());
        EXPECT_EQ(label.shownText(), QString::fromUtf8(c.line)) << c.label;
        // Text::oneLine is the shared rule: a run of breaks becomes one space, breaks at the ends
        // are dropped, U+202E goes, and an escape character goes while what follows it stays.
        EXPECT_EQ(label.shownText().toStdString(), Text::oneLine(c.text)) << c.label;
    }
}

TEST(ElidedLabel, AsksForItsWholeLineAndGivesWayDownToAFewLetters) {
    ElidedLabel label(Fonts::body(), Qt::white, Qt::ElideMiddle);
    label.setText(longPath);
    label.resize(label.sizeHint());
    EXPECT_EQ(label.shownText(), longPath);
    // A minimum under a quarter of the hint lets layouts squeeze the label to a few letters; for
    // "a" it never exceeds the hint.
    EXPECT_LT(label.minimumSizeHint().width(), label.sizeHint().width() / 4);
    label.setText(QStringLiteral("a"));
    EXPECT_LE(label.minimumSizeHint().width(), label.sizeHint().width());
}

} // namespace
