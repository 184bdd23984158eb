/*
 * Gives each junk test a throwaway tree whose home folder backs a SystemRoots, with helpers that
 * create sized files under that home, resolve home paths through the roots, and scan one category
 * by id. The roots are built from the tree's home when the fixture is constructed, so a test that
 * changes a roots field must do it before scanning.
 */
#pragma once
// A fake home laid out as on a Mac, with its freedesktop Trash, for the junk engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "platform/system_roots.h"
#include "support/path_exists.h"
#include "support/temp_tree.h"

class JunkTest : public ::testing::Test {
protected:
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));

    // A file of `bytes` bytes at home/relative.
    std::string homeFile(const std::string& relative, std::size_t bytes = 3000) const {
        return tree.fileOfSize("home/" + relative, bytes);
    }
    std::string homePath(const std::string& relative) const { return roots.inHome(relative); }

    // Scans with a one-id set and expects exactly one category back. The check does not stop the
    // test, so on an empty result it returns a default category and callers can still read its
    // fields.
    CleanCategory scanOne(const std::string& id) const {
        auto categories = CacheScanner::scan(std::set<std::string>{id}, roots);
        EXPECT_EQ(categories.size(), 1u);
        return categories.empty() ? CleanCategory{} : categories.front();
    }
};

inline std::vector<std::string> pathsOf(const CleanCategory& category) {
    std::vector<std::string> paths;
    for (const CleanItem& item : category.items) paths.push_back(item.url);
    return paths;
}

inline std::vector<std::string> idsOf(const std::vector<CleanCategory>& categories) {
    std::vector<std::string> ids;
    for (const CleanCategory& category : categories) ids.push_back(category.id);
    return ids;
}

