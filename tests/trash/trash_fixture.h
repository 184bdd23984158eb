#pragma once
// A fake home with its own Trash, and helpers to read what the Trash holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "platform/system_roots.h"
#include "platform/trash.h"
#include "support/path_exists.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

class TrashTest : public ::testing::Test {
protected:
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    platform::Trash trash{roots};

    std::string infoOf(const std::string& name) const { return roots.trashInfo() + "/" + name + ".trashinfo"; }
    std::string entry(const std::string& name) const { return roots.trashFiles() + "/" + name; }
    // The same Trash for the user that runUnprivileged runs its checks as.
    platform::Trash unprivilegedTrash() const {
        SystemRoots asUser = roots;
        asUser.uid = unprivilegedUid();
        return platform::Trash(asUser);
    }
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
