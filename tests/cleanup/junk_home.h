#pragma once
// A fake home laid out as on a Mac with junk in some categories, and helpers to let the page's
// background work finish.
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/junk/clean_category.h"
#include "models/common/background.h"
#include "platform/system_roots.h"
#include "support/path_exists.h"
#include "support/settle.h"
#include "support/temp_tree.h"

struct JunkHome {
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));

    std::string file(const std::string& relative, std::size_t bytes = 5000) const {
        return tree.fileOfSize("home/" + relative, bytes);
    }
    std::string inTrash(const std::string& name, std::size_t bytes = 5000) const {
        tree.dir("home/.local/share/Trash/info");
        return tree.fileOfSize("home/.local/share/Trash/files/" + name, bytes);
    }

    // Two caches, a log, a saved window state; no developer data and an empty Trash.
    void layOutUsualJunk() const {
        file("Library/Caches/com.example.browser/Cache/data_1", 40000);
        file("Library/Caches/com.example.music/index.db", 12000);
        file("Library/Logs/Example/today.log", 3000);
        file("Library/Saved Application State/com.example.editor.savedState/window_1.data", 2000);
    }
};

// Background rounds that see a clean through: a clean's result starts a scan.
constexpr int cleanRounds = 3;

inline const CleanCategory* findCategory(const std::vector<CleanCategory>& categories, const std::string& id) {
    auto it = std::find_if(categories.begin(), categories.end(), [&](const CleanCategory& c) { return c.id == id; });
    return it == categories.end() ? nullptr : &*it;
}
