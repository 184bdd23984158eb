// Deleting for good: files, links and whole folders; links are never followed.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "platform/remove_tree.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"
#include "trash_fixture.h"

namespace {

TEST(RemoveForGood, RemovesEachKindOfItem) {
    TempTree tree;
    tree.file("keep/data", "keep");
    const std::string items[] = {
        tree.file("file", "x"),
        tree.symlink("link-to-folder", tree.path("keep")),
        tree.symlink("dangling", tree.path("nowhere")),
        tree.file("tree/a/b/c", "deep"),
        tree.file("odd/line\nbreak\xff", "odd"),
    };
    tree.symlink("tree/a/escape", tree.path("keep"));
    tree.symlink("tree/loop", tree.path("tree"));

    for (const std::string& item : {items[0], items[1], items[2], tree.path("tree"), tree.path("odd")}) {
        EXPECT_EQ(platform::removeForGood(item), 0) << item;
        EXPECT_FALSE(exists(item)) << item;
    }
    EXPECT_EQ(readText(tree.path("keep/data")), "keep");
}

TEST(RemoveForGood, AMissingItemReportsIt) {
    TempTree tree;
    EXPECT_EQ(platform::removeForGood(tree.path("absent")), ENOENT);
    EXPECT_EQ(platform::removeForGood(""), EINVAL);
}

TEST(RemoveForGood, AnUnreadableFolderStaysAndTheRestGoes) {
    TempTree tree;
    tree.file("item/closed/secret", "s");
    tree.file("item/open/plain", "p");
    ::chmod(tree.path("item/closed").c_str(), 0);

    bool checked = runUnprivileged(tree.root(), [&] {
        return platform::removeForGood(tree.path("item")) == EACCES && !exists(tree.path("item/open")) &&
               exists(tree.path("item/closed"));
    });

    EXPECT_TRUE(checked);
}

} // namespace
