/*
 * Checks the text helpers used when comparing application names: a comparison key that lowercases
 * with Unicode's full case mapping and composed form, a blank test, a case-insensitive order and a
 * reusable case-insensitive substring search. Each test runs a table of inputs against expected
 * answers. Invalid UTF-8 bytes appear in most tables, to pin down that such bytes are kept as they
 * are rather than dropped or merged, so two different names never share a key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/apps/text_match.h"

namespace {

TEST(TextComparisonKey, LowercasesWithTheFullMappingInComposedForm) {
    // Each pair is an input and its expected key. In the İ case one capital becomes two code
    // points, so the key (three bytes) is longer than its input (two bytes).
    const std::pair<std::string, std::string> cases[] = {
        {"Foo Bar", "foo bar"},
        {"COM.Example.FooBar", "com.example.foobar"},
        {"ÉTÉ", "été"},
        {"E\xCC\x81t\xC3\xA9", "été"},            // decomposed É matches the composed form
        {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},  // İ lowercases to i + combining dot (full mapping)
        {"ΣΟΦΙΑ", "σοφια"},
        {"", ""},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(Text::comparisonKey(text), key) << text;
}

TEST(TextComparisonKey, KeepsInvalidBytesSoDifferentNamesStayDifferent) {
    // The byte 0xff is not valid UTF-8. It passes through unchanged while the letters on both
    // sides are still lowercased, and two keys that differ only in such bytes stay different.
    EXPECT_EQ(Text::comparisonKey("ABC\xff" "DÉ"), "abc\xff" "dé");
    EXPECT_NE(Text::comparisonKey("a\xfe"), Text::comparisonKey("a\xff"));
    EXPECT_EQ(Text::comparisonKey("\xc3"), "\xc3");  // a truncated sequence at the end
}

TEST(TextIsBlank, OnlyEmptyOrWhiteSpaceTexts) {
    // Besides ASCII white space, two multi-byte white-space characters count as blank; an invalid
    // byte or a punctuation mark does not.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {" ", true}, {" \t\n", true}, {"\xC2\xA0", true}, {"\xE3\x80\x80", true},
        {"a", false}, {" a ", false}, {"\xff", false}, {".", false},
    };
    for (const auto& [text, blank] : cases) EXPECT_EQ(Text::isBlank(text), blank) << '"' << text << '"';
}

TEST(TextCaseInsensitiveOrder, IgnoresCaseButNotLetters) {
    Text::CaseInsensitiveOrder ordered;
    EXPECT_TRUE(ordered("Alpha", "beta"));
    EXPECT_TRUE(ordered("alpha", "Beta"));
    // Alpha and alpha are equivalent under this order: neither comes before the other.
    EXPECT_FALSE(ordered("Alpha", "alpha"));
    EXPECT_FALSE(ordered("alpha", "Alpha"));
    EXPECT_TRUE(ordered("cote", "côte"));  // accents still count

    std::vector<std::string> names = {"beta", "Alpha", "alpha"};
    // stable_sort keeps equivalent names in their input order, which is why Alpha, listed before
    // alpha, stays ahead of it.
    std::stable_sort(names.begin(), names.end(), ordered);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "beta"}));
}

TEST(TextCaseInsensitiveSearch, FindsThePatternAnywhereWhateverTheCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool found;
    };
    // An empty pattern is found in any text, and a lone space only where the text holds one.
    const Case cases[] = {
        {"PHOTO", "Photo Booth", true},
        {"booth", "Photo Booth", true},
        {"o b", "Photo Booth", true},
        {" ", "Photo Booth", true},
        {" ", "Calculator", false},
        {"été", "Carnet d'ÉTÉ", true},
        {"ete", "Carnet d'été", false},  // accents count
        {"xyz", "Photo Booth", false},
        {"photo", "", false},
        {"", "anything", true},
    };
    for (const Case& c : cases) {
        Text::CaseInsensitiveSearch search(c.pattern);
        EXPECT_EQ(search.foundIn(c.text), c.found) << c.pattern << " in " << c.text;
    }
}

TEST(TextCaseInsensitiveSearch, ServesManyTextsInTurn) {
    Text::CaseInsensitiveSearch search("app");
    EXPECT_TRUE(search.foundIn("My App"));
    EXPECT_FALSE(search.foundIn("Mail"));
    EXPECT_TRUE(search.foundIn("APPLE"));
    // One search object answers several texts in turn; a trailing invalid byte after "a" does not
    // let "app" match.
    EXPECT_FALSE(search.foundIn("a\xff"));
}

} // namespace
