// Byte counts, dates and the clean report's summary as the user reads them.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/files/clean_report.h"
#include "core/files/fmt.h"

namespace {

TEST(FmtBytes, FrenchFileStyleWithDecimalUnits) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // Zero reads "Zéro Ko" rather than a byte count, one byte is singular, and negative values
    // keep the same wording after a minus sign.
    const Case cases[] = {
        {0, "Zéro Ko"},
        {1, "1 octet"},
        {999, "999 octets"},
        {1000, "1 Ko"},
        {1499, "1 Ko"},
        {340000, "340 Ko"},
        {999499, "999 Ko"},
        {999500, "1 Mo"},
        {1000000, "1 Mo"},
        {1234567, "1,2 Mo"},
        {1250000, "1,2 Mo"},
        {10050000, "10,1 Mo"},
        {999950000, "1 Go"},
        {3450000000, "3,45 Go"},
        {3400000000, "3,4 Go"},
        {12345678901, "12,35 Go"},
        {1500000000000, "1,5 To"},
        {INT64_MAX, "9,22 Eo"},
        {-1234567, "-1,2 Mo"},
        {-1, "-1 octet"},
    };
    // Precision depends on the unit: Ko has no decimal (1499 gives 1 Ko), Mo has one (1234567
    // gives 1,2 Mo), Go and above have two (12345678901 gives 12,35 Go). A value that would round
    // to 1000 moves to the next unit, so 999500 gives 1 Mo. Trailing zeros go, so 3400000000 gives
    // 3,4 Go.
    for (const Case& c : cases) EXPECT_EQ(Fmt::bytes(c.bytes), c.text) << c.bytes;
}

// The application takes the process locale from the environment; a French one writes numbers with a
// comma, which a formatter reading the locale would leave as "2,0" where the point is looked for.
TEST(FmtBytes, TheProcessLocaleDoesNotChangeTheText) {
    // Passing null only queries the current locale; the name is copied because the next setlocale
    // call may overwrite the returned string.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // scripts/install-deps.sh generates it; a skip here would hide the fault this test guards.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"), nullptr)
        << "the locale fr_FR.UTF-8 is missing: run scripts/install-deps.sh";
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {1234567, "1,2 Mo"},
        {2000000, "2 Mo"},            // a trailing zero dropped
        {1500000000, "1,5 Go"},       // one of two
        {3450000000, "3,45 Go"},
    };
    std::vector<std::string> texts;
    // Texts are built under the French locale and the locale is restored before any expectation,
    // so a failed check cannot leave fr_FR in place for later tests.
    for (const Case& c : cases) texts.push_back(Fmt::bytes(c.bytes));
    std::setlocale(LC_NUMERIC, saved.c_str());
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(texts[i], cases[i].text) << cases[i].bytes;
}

// Builds noon UTC of the given day; timegm reads the tm as UTC. Noon keeps the calendar day
// unchanged in any time zone less than twelve hours from UTC.
Date utcNoon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return std::chrono::system_clock::from_time_t(::timegm(&t));
}

TEST(FmtDate, FrenchMediumDateOrADash) {
    EXPECT_EQ(Fmt::date(std::nullopt), "—");
    struct Case {
        Date date;
        const char* text;
    };
    // Month names are French abbreviations with a period, except short names such as "mai"; the
    // day has no leading zero.
    const Case cases[] = {
        {utcNoon(2026, 12, 16), "16 déc. 2026"},
        {utcNoon(2024, 1, 1), "1 janv. 2024"},
        {utcNoon(2025, 5, 5), "5 mai 2025"},
        {utcNoon(2023, 7, 3), "3 juil. 2023"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fmt::date(c.date), c.text);
}

TEST(CleanReportSummary, OneSentenceOrTwoTheSecondBeingTheFailureSentence) {
    struct Case {
        CleanReport report;
        const char* text;
        const char* failure;
    };
    // Each report is built from the bytes freed, the number of items removed and the error lines.
    // The failure sentence appears, and is appended to the summary, only when there are errors.
    const Case cases[] = {
        {{0, 0, {}}, "0 élément(s) supprimé(s), Zéro Ko libérés.", ""},
        {{1234567, 3, {}}, "3 élément(s) supprimé(s), 1,2 Mo libérés.", ""},
        {{500, 1, {"a : x", "b : y"}}, "1 élément(s) supprimé(s), 500 octets libérés. 2 élément(s) n'ont pas pu être supprimés.",
         "2 élément(s) n'ont pas pu être supprimés."},
        {{0, 0, {"a : x"}}, "0 élément(s) supprimé(s), Zéro Ko libérés. 1 élément(s) n'ont pas pu être supprimés.",
         "1 élément(s) n'ont pas pu être supprimés."},
        {{2000000000, 12345, {}}, "12345 élément(s) supprimé(s), 2 Go libérés.", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.report.summary(), c.text);
        EXPECT_EQ(c.report.failureSentence(), c.failure) << c.text;
    }
}

TEST(CleanReportDetails, TheSummaryThenTheFirstTwelveFailuresThenACount) {
    // Builds a report with `n` failures named f0, f1 and so on, and nothing removed.
    const auto failures = [](std::size_t n) {
        CleanReport report {0, 0, {}};
        for (std::size_t i = 0; i < n; ++i) report.errors.push_back("f" + std::to_string(i) + " : refusé");
        return report;
    };
    // Splits on line feeds; a text ending with one yields an empty last piece.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(text.substr(start, end - start));
        out.push_back(text.substr(start));
        return out;
    };
    // With no failure the details are empty, even when items were removed.
    EXPECT_EQ(CleanReport({0, 3, {}}).details(), "");
    EXPECT_EQ(CleanReport({500, 1, {"a : x", "b : y"}}).details(),
              "1 élément(s) supprimé(s), 500 octets libérés. 2 élément(s) n'ont pas pu être supprimés.\na : x\nb : y");

    // A name that others chose neither adds lines nor reverses the reading.
    EXPECT_EQ(CleanReport({0, 0, {"a\nb\u202Egnp.exe : refusé"}}).details(),
              "0 élément(s) supprimé(s), Zéro Ko libérés. 1 élément(s) n'ont pas pu être supprimés.\na bgnp.exe : refusé");

    // The summary line comes first, then at most twelve failures by name; any beyond those are
    // counted on one last line. So 5000 failures give 1 + 12 + 1 = 14 lines, the last counting
    // 5000 − 12 = 4988 others.
    struct Case { std::size_t failures; std::size_t lines; const char* last; };
    const Case cases[] = {
        {12, 13, "f11 : refusé"},         // every failure named
        {13, 14, "… et 1 autre(s)"},      // the thirteenth is counted
        {5000, 14, "… et 4988 autre(s)"},
    };
    for (const Case& c : cases) {
        const CleanReport report = failures(c.failures);
        const std::vector<std::string> shown = lines(report.details());
        ASSERT_EQ(shown.size(), c.lines) << c.failures;
        EXPECT_EQ(shown.front(), report.summary());
        EXPECT_EQ(shown[1], "f0 : refusé");
        EXPECT_EQ(shown[12], "f11 : refusé");
        EXPECT_EQ(shown.back(), c.last);
    }
}

} // namespace
