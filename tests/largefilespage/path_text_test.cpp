/*
 * Checks how PathText turns a file path into the one-line folder and name texts shown in the
 * table. A home prefix becomes "~" only at a whole path component, and a trailing "/" is ignored
 * on both the path and the home. Line breaks, tabs and invalid bytes each become a U+FFFD
 * replacement character.
 */
#include <gtest/gtest.h>

#include "ui/pages/largefiles/path_text.h"

// Which folders are written with "~" is Fmt::homeAbbreviated's own table; here, the folder of a file.
TEST(PathText, FolderIsTheParentWithTheHomeFolderShortened) {
    struct Case { const char* path; const char* home; const char* folder; };
    const Case cases[] = {
        {"/home/alice/Movies/a.mov", "/home/alice", "~/Movies"},
        {"/home/alice/a.mov", "/home/alice/", "~"},
        {"/home/alice/Movies/folder/", "/home/alice", "~/Movies"},
        {"/home/alicia/a.mov", "/home/alice", "/home/alicia"},
        {"/a.mov", "/home/alice", "/"},
        {"/srv/odd\nname/c.mov", "", "/srv/odd\xEF\xBF\xBD" "name"},  // on one line
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathText::folder(c.path, c.home), QString::fromUtf8(c.folder)) << c.path << " in " << c.home;
}

// A path ending in "/" is named by its last folder, and the root path keeps "/" as its name.
TEST(PathText, NamesStayOnOneLineAndInvalidBytesShowAsReplacements) {
    struct Case { std::string path; QString name; };
    const Case cases[] = {
        {"/home/a/Vacances été.mov", QString::fromUtf8("Vacances été.mov")},
        {"/home/a/line\nbreak.bin", QStringLiteral("line\uFFFDbreak.bin")},
        {"/home/a/tab\there", QStringLiteral("tab\uFFFDhere")},
        {"/home/a/bad\xff.bin", QStringLiteral("bad\uFFFD.bin")},
        {"/home/a/folder/", QStringLiteral("folder")},
        {"/", QStringLiteral("/")},
    };
    for (const Case& c : cases) EXPECT_EQ(PathText::name(c.path), c.name) << c.path;
}
