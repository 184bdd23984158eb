// One failed removal reads the same wherever the Trash is emptied: on the junk page, from the
// panel and in the smart scan, each line is the junk engine's, with the item's name and the reason.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/junk/cache_scanner.h"
#include "models/monitor/monitor_work.h"
#include "models/smartscan/smart_scan_work.h"
#include "support/stuck_trash_entry.h"
#include "support/temp_tree.h"

namespace {

// The same Trash, holding one free entry and one stuck entry, is emptied through each of three
// paths. Each report must count 1 and name verrou with the same prefix and a reason. It must also
// match the first path's line exactly.
TEST(FailureWording, AnEntryThatCannotBeDeletedReadsAsTheJunkEngineWordsIt) {
    struct Emptying {
        const char* where;
        std::function<CleanReport(const SystemRoots&)> run;
    };
    const Emptying emptyings[] = {
        {"junk page",
         [](const SystemRoots& roots) {
             // The junk page scans only the "trash" category and selects all it finds before
             // cleaning, as a user ticking it would.
             std::vector<CleanCategory> trash = CacheScanner::scan(std::set<std::string> {"trash"}, roots);
             for (CleanCategory& category : trash) category.selected = true;
             return CacheScanner::clean(trash, roots);
         }},
        {"panel", [](const SystemRoots& roots) { return MonitorWork::emptyTrash(roots); }},
        {"smart scan",
         [](const SystemRoots& roots) {
             CleanReport report;
             SmartScanWork::emptyTrash(roots, std::nullopt, report);
             return report;
         }},
    };
    // Holds the first path's error line, which the later paths are compared with.
    std::optional<std::string> firstLine;
    for (const Emptying& emptying : emptyings) {
        SCOPED_TRACE(emptying.where);
        TempTree tree;
        const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
        tree.file("home/.local/share/Trash/files/libre.txt", "x");
        tree.file("home/.local/share/Trash/info/libre.txt.trashinfo", "[Trash Info]\n");
        StuckTrashEntry stuck(tree, "verrou");
        // GTEST_SKIP inside the loop ends the whole test, not only the current path.
        if (!stuck.stuck()) GTEST_SKIP() << "no entry can be made to resist here";

        const CleanReport report = emptying.run(roots);

        EXPECT_EQ(report.count, 1);
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_TRUE(report.errors[0].starts_with("verrou : Impossible de supprimer l'élément : ")) << report.errors[0];
        EXPECT_GT(report.errors[0].size(), std::string("verrou : Impossible de supprimer l'élément : ").size())
            << "the reason follows";
        if (!firstLine) firstLine = report.errors[0];
        EXPECT_EQ(report.errors[0], *firstLine);
    }
}

} // namespace
