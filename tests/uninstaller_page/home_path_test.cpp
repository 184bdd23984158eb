#include <gtest/gtest.h>

#include "ui/pages/uninstaller/home_path.h"

namespace {

TEST(HomePath, WritesTheHomeFolderAsTilde) {
    struct Case { const char* path; const char* home; const char* shown; };
    const Case cases[] = {
        {"/home/ann/Library/Caches/com.example.app", "/home/ann", "~/Library/Caches/com.example.app"},
        {"/home/ann/Library/Logs/App", "/home/ann/", "~/Library/Logs/App"},
        {"/home/ann", "/home/ann", "~"},
        // Another folder that merely starts with the same letters is not the home.
        {"/home/anna/Library/Caches/x", "/home/ann", "/home/anna/Library/Caches/x"},
        {"/Applications/App.app", "/home/ann", "/Applications/App.app"},
        // Every occurrence, not only the first.
        {"/home/ann/Library/Application Support/home/ann", "/home/ann", "~/Library/Application Support~"},
        // A root, relative or unknown home abbreviates nothing.
        {"/Library/Caches/x", "/", "/Library/Caches/x"},
        {"/home/ann/Library/x", "", "/home/ann/Library/x"},
        {"home/ann/Library/x", "home/ann", "home/ann/Library/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UninstallerPage::HomePath::abbreviated(c.path, c.home), QString::fromUtf8(c.shown))
            << c.path << " with home " << c.home;
}

} // namespace
