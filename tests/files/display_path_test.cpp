// Paths and file names as the pages write them.
#include <gtest/gtest.h>

#include <string>

#include "core/files/display_name.h"
#include "core/files/display_path.h"
#include "core/files/path_names.h"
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

// The name and the folder of a path, as the pages write them; which folders are written with
// "~" is homeAbbreviated's own table above.
TEST(DisplayPath, NameAndFolderArePiecesOfThePathShownOnOneLine) {
    struct Case { std::string path, home, name, folder; };
    const Case cases[] = {
        {"/home/alice/Movies/Vacances été.mov", "/home/alice", "Vacances été.mov", "~/Movies"},
        {"/home/alice/a.mov", "/home/alice/", "a.mov", "~"},
        {"/home/alice/Movies/folder/", "/home/alice", "folder", "~/Movies"},
        {"/home/alicia/a.mov", "/home/alice", "a.mov", "/home/alicia"},
        {"/a.mov", "/home/alice", "a.mov", "/"},
        {"/", "/home/alice", "/", "/"},
        // Each piece by Text::oneLine: breaks as a space, no bidi control, invalid bytes replaced.
        {"/srv/odd\nname/line\nbreak.bin", "", "line break.bin", "/srv/odd name"},
        {"/srv/tab\there", "", "tab here", "/srv"},
        {"/srv/Mail\xE2\x80\xAEtxt.exe", "", "Mailtxt.exe", "/srv"},
        {"/srv/bad\xff.bin", "", "bad" + fffd + ".bin", "/srv"},
        {"/srv/cr\rdel\x7f", "", "cr del", "/srv"},
        {std::string("/srv/nul\0end", 12), "", "nulend", "/srv"},
        {"/srv/nbsp\xC2\xA0ok", "", "nbsp\xC2\xA0ok", "/srv"},   // U+00A0 is no control character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fmt::shownName(c.path), c.name) << c.path;
        EXPECT_EQ(Fmt::shownFolder(c.path, c.home), c.folder) << c.path << " in " << c.home;
        EXPECT_EQ(Fmt::shownName(c.path), Text::oneLine(PathNames::lastComponent(c.path))) << c.path;
    }
    EXPECT_EQ(Fmt::shownPath("/home/alice/odd\nname", "/home/alice"), "~/odd name");
    EXPECT_EQ(Fmt::shownPath("/home/alice/odd\nname"), "/home/alice/odd name");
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
