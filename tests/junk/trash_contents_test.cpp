// What the monitor and the smart scan know of the Trash: its entries and their bytes, from one
// listing, by the junk page's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "core/junk/trash_contents.h"
#include "core/junk/trash_size.h"
#include "junk_fixture.h"

namespace {

TEST_F(JunkTest, TheTrashContentsCountEveryEntryWithTheTrashFiguresBytes) {
    struct Case {
        const char* name;
        std::function<void()> layOut;
        std::optional<std::int64_t> entries;  // nothing: the Trash cannot be read
    };
    const Case cases[] = {
        {"not created yet", [] {}, 0},
        {"created and empty", [this] { tree.dir("home/.local/share/Trash/files"); }, 0},
        {"only entries that hold nothing",
         [this] {
             FS::trash(homeFile("Downloads/empty.txt", 0), roots);
             tree.dir("home/Downloads/empty folder");
             FS::trash(homePath("Downloads/empty folder"), roots);
         },
         2},
        {"a file and an empty one",
         [this] {
             FS::trash(homeFile("Downloads/old.zip", 9000), roots);
             FS::trash(homeFile("Downloads/empty.txt", 0), roots);
         },
         2},
        {"only what the Trash category never offers",
         [this] { FS::trash(homeFile("Downloads/.DS_Store", 4000), roots); }, 0},
        {"unreadable", [this] { tree.file("home/.local/share/Trash/files", "not a folder"); }, std::nullopt},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(roots.trashDir);
        c.layOut();

        const std::optional<junk::TrashContents> contents = junk::trashContents(roots);

        ASSERT_EQ(contents.has_value(), c.entries.has_value()) << c.name;
        if (!contents) continue;
        EXPECT_EQ(contents->entries(), *c.entries) << c.name;
        EXPECT_EQ(contents->isEmpty(), *c.entries == 0) << c.name;
        EXPECT_EQ(contents->size, junk::trashSize(roots)) << c.name;
        // The very entries the junk page offers, by the same rules.
        EXPECT_EQ(contents->items, scanOne("trash").items) << c.name;
    }
}

} // namespace
