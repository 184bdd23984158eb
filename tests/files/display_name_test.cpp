// Names chosen by others (processes, bundles, launchd jobs) as the pages show them.
#include <gtest/gtest.h>

#include <string>

#include "core/files/display_name.h"

namespace {

// UTF-8 bytes the cases expect in place of each ill-formed part of a name.
const std::string fffd = "\xEF\xBF\xBD";
// Appended where a name is cut at the cap.
const std::string ellipsis = "\xE2\x80\xA6";

// Concatenates `piece` `times` times; std::string(n, c) can repeat only a single byte, not
// multibyte characters or sequences.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(ShownName, PutsTheNameOnOneLineInReadingOrderAndCapsTheLength) {
    struct Case {
        const char* label;
        std::string name;
        std::string shown;
    };
    // Each case pairs a raw name with the single line expected from oneLine under the name cap;
    // the label is printed in failures to tell the cases apart.
    const Case cases[] = {
        {"plain", "Safari", "Safari"},
        {"accents and spaces kept", "Éditeur de texte", "Éditeur de texte"},
        {"line feed", "two\nlines", "two lines"},
        {"a run of breaks is one space", "a\r\n\tb\x0B\x0C" "c", "a b c"},
        {"next line", "Mail\xC2\x85txt.exe", "Mail txt.exe"},
        {"breaks at either end", "\n\r lead and trail \t\n", " lead and trail "},
        {"a hidden break before an extension", "Mail\n\xE2\x80\xAEtxt.exe", "Mail txt.exe"},
        {"escape sequence", "\x1b[31mred\x1b[0m", "[31mred[0m"},
        {"delete and C1 controls", std::string("a\x7f") + "b\xC2\x80" + "c\xC2\x9B" + "d", "abcd"},
        {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "a b c"},
        {"right-to-left override", "Safari\xE2\x80\xAEgnp.exe", "Safarignp.exe"},
        {"every bidi control",
         "\xD8\x9C" "a\xE2\x80\x8E" "b\xE2\x80\x8F" "c\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE"
         "d\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9" "e",
         "abcde"},
        {"other format characters kept", "a\xE2\x80\x8D" "b", "a\xE2\x80\x8D" "b"},
        {"invalid UTF-8 shows as replacement", "Bad\xff\xfe name", "Bad" + fffd + fffd + " name"},
        {"truncated sequence", "t\xC3", "t" + fffd},
        {"encoded control is not decoded twice", "\xC0\x8A", fffd + fffd},
        {"nothing left", "\n\r\xE2\x80\xAE", ""},
        {"empty", "", ""},
        {"exactly the cap", std::string(60, 'x'), std::string(60, 'x')},
        {"one beyond the cap", std::string(61, 'x'), std::string(59, 'x') + ellipsis},
        {"far beyond the cap", std::string(100000, 'x'), std::string(59, 'x') + ellipsis},
        {"controls do not count", std::string(60, 'x') + "\n\n\n", std::string(60, 'x')},
        {"space before the cut dropped", std::string(58, 'x') + "  tail", std::string(58, 'x') + ellipsis},
        {"characters, not bytes", repeated("é", 61), repeated("é", 59) + ellipsis},
        {"a decomposed letter is one character", repeated("e\xCC\x81", 61), repeated("e\xCC\x81", 59) + ellipsis},
        {"an emoji sequence is not cut in two", repeated("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 70),
         repeated("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 59) + ellipsis},
    };
    // The cap counts visible characters, with controls left out. 60 x pass unchanged, while 61
    // become 59 x and an ellipsis, 60 characters in all. Spaces just before the cut are dropped,
    // so 58 x, two spaces and "tail" give 58 x and the ellipsis.
    for (const Case& c : cases) EXPECT_EQ(Text::oneLine(c.name, Text::displayNameMaxCharacters), c.shown) << c.label;
    // Without a cap (a path, a report line), the whole line is kept.
    EXPECT_EQ(Text::oneLine(std::string(100000, 'x')), std::string(100000, 'x'));
    // Without a cap, breaks, bidi controls and invalid bytes are still handled as in the capped
    // cases.
    EXPECT_EQ(Text::oneLine("a\n\xE2\x80\xAE" "b\xff"), "a b" + fffd);
}

TEST(ShownName, IsBlankWhenNothingVisibleIsLeft) {
    struct Case {
        const char* label;
        std::string name;
        bool blank;
    };
    // Only names with nothing drawable count as blank: whitespace, controls and zero-width
    // characters alone. A letter, a dot or a replacement for invalid bytes makes a name non-blank.
    const Case cases[] = {
        {"empty", "", true},
        {"white space", " \t\xC2\xA0\xE3\x80\x80", true},
        {"control characters", "\x01\x1b\x7f", true},
        {"C1 controls", "\xC2\x80\xC2\x9B", true},
        {"bidi controls", "\xE2\x80\xAE\xE2\x81\xA6\xE2\x80\x8F\xD8\x9C", true},
        {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", true},
        {"controls among spaces", " \x1b \xE2\x80\xAE ", true},
        {"characters that draw nothing", "\xE2\x80\x8B\xE2\x80\x8D\xE2\x81\xA0\xEF\xBB\xBF\xE3\x85\xA4", true},
        {"a letter among controls", "\x01" "a\xE2\x80\xAE", false},
        {"a dot", ".", false},
        {"invalid UTF-8 shows as a replacement", "\xff", false},
        {"plain name", "Safari", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::isBlankAsShown(c.name), c.blank) << c.label;
}

} // namespace
