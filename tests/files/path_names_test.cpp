/*
 * Pins down how PathNames splits file names and paths, with every expectation judged on the text
 * alone. The extension is what follows the last dot, unless that dot opens the name or ends it.
 * The last component ignores trailing slashes, and the folder is what comes before that component,
 * with "/" for an item at the root and "." for a bare name.
 */
#include <gtest/gtest.h>

#include "core/files/path_names.h"

namespace {

struct NameCase {
    const char* name;
    const char* extension;
    const char* stem;
};

// The cases with a line break or a 0xFF byte, which is never valid UTF-8, show that the split
// works on raw bytes rather than on decoded text.
TEST(PathNames, ExtensionFollowsTheLastDotInsideTheName) {
    const NameCase cases[] = {
        {"Foo Bar.app", "app", "Foo Bar"},
        {"com.example.FooBar.plist", "plist", "com.example.FooBar"},
        {"com.example.FooBar.savedState", "savedState", "com.example.FooBar"},
        {"Foo.APP", "APP", "Foo"},
        {"archive.tar.gz", "gz", "archive.tar"},
        {"README", "", "README"},
        {".DS_Store", "", ".DS_Store"},   // a leading dot hides, it does not start an extension
        {".app", "", ".app"},
        {"notes.", "", "notes."},         // nothing after the dot
        {"", "", ""},
        {"line\nbreak.app", "app", "line\nbreak"},
        {"bad\xff.app", "app", "bad\xff"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(PathNames::extension(c.name), c.extension) << c.name;
        EXPECT_EQ(PathNames::withoutExtension(c.name), c.stem) << c.name;
    }
}

TEST(PathNames, LastComponentIgnoresTrailingSlashes) {
    // A lone "/" is its own last component, while an empty path stays empty rather than becoming
    // "." or "/".
    const std::pair<const char*, const char*> cases[] = {
        {"/Applications/Foo.app", "Foo.app"},
        {"/Applications/Foo.app/", "Foo.app"},
        {"Foo.app", "Foo.app"},
        {"/", "/"},
        {"/top", "top"},
        {"/opt/a.b.app", "a.b.app"},
        {"Some App", "Some App"},
        {"/x/.hidden", ".hidden"},
        {"", ""},
    };
    for (const auto& [path, last] : cases) EXPECT_EQ(PathNames::lastComponent(path), last) << path;
}

TEST(PathNames, FolderHoldsTheLastComponent) {
    // All trailing slashes are dropped before the last component is cut, so a folder written with
    // one or two slashes yields its parent, and "Movies//" loses Movies as well.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/alice/Movies/a.mov", "/home/alice/Movies"},
        {"/home/alice/Movies/folder/", "/home/alice/Movies"},
        {"/home/alice/Movies//", "/home/alice"},
        {"/a.mov", "/"},
        {"/", "/"},
        {"a.mov", "."},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(PathNames::folder(path), folder) << path;
}

} // namespace
