// The Trash figure of the monitor and the smart scan: the same bytes the "trash" category offers.
#include <gmock/gmock.h>

#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

#include "core/junk/trash_size.h"
#include "junk_fixture.h"

namespace {

// Adds the item sizes in 64 bits, starting from 0.
std::int64_t total(const CleanCategory& category) {
    return std::accumulate(category.items.begin(), category.items.end(), std::int64_t(0),
                           [](std::int64_t sum, const CleanItem& item) { return sum + item.size; });
}

// The Trash holds a file, a link to a 400000-byte file, and a folder holding a file and another
// link, so it has three top-level items. The link item is measured as the link itself. The Trash
// figure must equal the category's total.
TEST_F(JunkTest, TheTrashFigureIsWhatTheTrashCategoryOffersLinkEntriesIncluded) {
    const std::string big = homeFile("Documents/big", 400000);
    FS::trash(homeFile("Downloads/old.zip", 7000), roots);
    FS::trash(tree.symlink("home/Downloads/raccourci", big), roots);
    homeFile("Downloads/dossier/a", 5000);
    tree.symlink("home/Downloads/dossier/lien", big);
    FS::trash(homePath("Downloads/dossier"), roots);
    const std::string link = roots.trashFiles() + "/raccourci";

    CleanCategory trash = scanOne("trash");
    ASSERT_EQ(trash.items.size(), 3u);
    const auto linkItem = std::find_if(trash.items.begin(), trash.items.end(),
                                       [&](const CleanItem& item) { return item.url == link; });
    ASSERT_NE(linkItem, trash.items.end());
    EXPECT_EQ(linkItem->size, FS::size(link));
    EXPECT_LT(linkItem->size, 400000) << "a link is not its target";

    EXPECT_EQ(junk::trashSize(roots), total(trash));
}

// The file of holes is still offered, listed after kept because it measures 0. The Trash figure
// therefore counts kept alone.
TEST_F(JunkTest, AFileOfHolesInTheTrashIsOfferedButAddsNothing) {
    const std::string kept = homeFile("Downloads/kept", 7000);
    FS::trash(kept, roots);
    const std::string sparse = homeFile("Downloads/holes", 0);
    ASSERT_EQ(::truncate(sparse.c_str(), 100 * 1000 * 1000), 0);
    struct stat st;
    ASSERT_EQ(::lstat(sparse.c_str(), &st), 0);
    if (st.st_blocks != 0) GTEST_SKIP() << "this file system allocates holes";
    FS::trash(sparse, roots);

    EXPECT_THAT(pathsOf(scanOne("trash")),
                ::testing::ElementsAre(roots.trashFiles() + "/kept", roots.trashFiles() + "/holes"));
    EXPECT_EQ(junk::trashSize(roots), FS::size(roots.trashFiles() + "/kept"));
}

} // namespace
