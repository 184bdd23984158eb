// Paths and file names as the pages write them.
#include <gtest/gtest.h>

#include <string>

#include "core/files/display_path.h"
#include "core/files/utf8_text.h"

namespace {

const std::string fffd = "\xEF\xBF\xBD";

TEST(DisplayPath, LeadingHomeFolderIsWrittenAsATilde) {
    struct Case { const char* path; const char* home; const char* shown; };
    const Case cases[] = {
        {"/home/alice/Downloads", "/home/alice", "~/Downloads"},
        {"/home/alice", "/home/alice", "~"},
        {"/home/alice/Library/Logs/App", "/home/alice/", "~/Library/Logs/App"},
        {"/home/alice", "/home/alice//", "~"},
        {"/home/alice", "/home/alice/", "~"},
        // A longer name is another folder.
        {"/home/alice2/Downloads", "/home/alice", "/home/alice2/Downloads"},
        {"/home/alicia/a.mov", "/home/alice", "/home/alicia/a.mov"},
        // Elsewhere in the path the same letters name a folder outside the home: left as they are.
        {"/mnt/home/alice/x", "/home/alice", "/mnt/home/alice/x"},
        {"/home/alice/backup/home/alice", "/home/alice", "~/backup/home/alice"},
        {"/home/alice/Library/Application Support/home/alice", "/home/alice",
         "~/Library/Application Support/home/alice"},
        {"/Applications/App.app", "/home/alice", "/Applications/App.app"},
        {"/", "/home/alice", "/"},
        // An empty, root or relative home abbreviates nothing.
        {"/home/alice/x", "", "/home/alice/x"},
        {"/home/alice/x", "/", "/home/alice/x"},
        {"/srv/a.mov", "/", "/srv/a.mov"},
        {"home/alice/Library/x", "home/alice", "home/alice/Library/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fmt::homeAbbreviated(c.path, c.home), c.shown) << c.path << " with home " << c.home;
}

TEST(DisplayPath, NamesShowOnOneLineWithOddBytesReplaced) {
    struct Case { std::string bytes, shown; };
    const Case cases[] = {
        {"Vacances été.mov", "Vacances été.mov"},
        {"Été 2023 — sélection", "Été 2023 — sélection"},
        {"line\nbreak.bin", "line" + fffd + "break.bin"},
        {"odd\nname\xff.bin", "odd" + fffd + "name" + fffd + ".bin"},
        {"tab\there", "tab" + fffd + "here"},
        {"cr\rdel\x7f", "cr" + fffd + "del" + fffd},
        {"c1\xC2\x85next", "c1" + fffd + "next"},         // U+0085, next line
        {"nbsp\xC2\xA0ok", "nbsp\xC2\xA0ok"},               // U+00A0 is no control character
        {"bad\xff.bin", "bad" + fffd + ".bin"},
        {std::string("nul\0end", 7), "nul" + fffd + "end"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fmt::readable(c.bytes), c.shown) << c.bytes;
}

TEST(Utf8Lossy, ReplacesEachMaximalIllFormedPart) {
    struct Case { std::string in, out; };
    for (const Case& c : {Case{"plain é ✓ \xF0\x9F\x98\x80", "plain é ✓ \xF0\x9F\x98\x80"},
                          Case{"\xC0\xAF", fffd + fffd},                  // overlong "/"
                          Case{"\xE0\x80\x80", fffd + fffd + fffd},       // overlong NUL
                          Case{"\xED\xA0\x80", fffd + fffd + fffd},       // surrogate
                          Case{"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},   // above U+10FFFF
                          Case{"\xE2\x82", fffd},                         // cut short at the end
                          Case{"\xE2\x82" "A", fffd + "A"},
                          Case{"\x80x", fffd + "x"}})
        EXPECT_EQ(decodeUtf8Lossy(c.in), c.out) << c.in;
}

} // namespace
