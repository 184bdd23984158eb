#pragma once
// Pieces of a fake Mac in a temporary folder, for the tests of what looks at the whole machine
// (the smart scan and its page): the roots, junk in the home, launchd jobs, the Trash, processes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/sampling/app_usage.h"
#include "platform/system_roots.h"
#include "platform/trash.h"
#include "support/temp_tree.h"

// A home under "home" and a system root under "system"; launchctl is absent and /proc is empty.
inline SystemRoots fakeMacRoots(const TempTree& tree) {
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    roots.systemRoot = tree.dir("system");
    roots.launchctlCommand = tree.path("launchctl-absent");
    roots.proc = tree.dir("proc");
    return roots;
}

// A launchd job's property list with `label`.
inline std::string plistWithLabel(const std::string& label) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Label</key><string>" + label +
           "</string><key>Program</key><string>/usr/local/bin/tool</string></dict></plist>\n";
}

inline AppUsage appUsage(const std::string& name, std::uint64_t rss, bool mine, std::vector<std::int32_t> pids) {
    AppUsage a;
    a.id = name;
    a.name = name;
    a.rss = rss;
    a.isMine = mine;
    a.pids = std::move(pids);
    return a;
}

// Junk under the fake home: a cache folder, a log file and Xcode build data.
inline void layJunk(const TempTree& tree) {
    tree.fileOfSize("home/Library/Caches/com.example.browser/data", 40000);
    tree.fileOfSize("home/Library/Logs/tool.log", 12000);
    tree.fileOfSize("home/Library/Developer/Xcode/DerivedData/Project/build.o", 70000);
}

// Puts a new file of `bytes` into the Trash and returns its entry path.
inline std::string trashFile(const TempTree& tree, const SystemRoots& roots, const std::string& name,
                             std::size_t bytes) {
    const std::string source = tree.fileOfSize("outside/" + name, bytes);
    const platform::TrashResult put = platform::Trash(roots).put(source);
    EXPECT_TRUE(put.ok()) << put.message;
    return put.trashedPath;
}

// Makes the Trash unlistable: its files/ folder is a plain file.
inline void breakTrash(const TempTree& tree) {
    tree.dir("home/.local/share/Trash");
    tree.file("home/.local/share/Trash/files", "not a folder");
}
