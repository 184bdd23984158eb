// Where an item really is, as read from the folder held open rather than looked up again.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/item_location.h"
#include "support/temp_tree.h"

namespace {

TEST(ItemLocation, TheFolderPathIsTheOneOfTheFolderHeldOpen) {
    TempTree tree;
    tree.file("real/item", "x");
    tree.symlink("via", tree.path("real"));
    int error = 0;

    const auto item = platform::ItemLocation::find(tree.path("via/item"), error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(item->path(), tree.path("real/item"));

    // Renamed afterwards, the same folder is still acted on, and tells its new place.
    ASSERT_EQ(std::rename(tree.path("real").c_str(), tree.path("moved").c_str()), 0);
    EXPECT_EQ(platform::pathOfOpen(item->folder(), error), tree.path("moved"));
}

TEST(ItemLocation, AFolderRemovedSinceItWasOpenedHasNoPath) {
    TempTree tree;
    const std::string gone = tree.dir("gone");
    const std::string kept = tree.dir("kept (deleted)");
    const platform::Descriptor removed(::open(gone.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const platform::Descriptor named(::open(kept.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    int error = 0;

    EXPECT_FALSE(platform::pathOfOpen(removed.get(), error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(platform::pathOfOpen(named.get(), error), kept) << "a name that only looks like a removed one";
}

} // namespace
