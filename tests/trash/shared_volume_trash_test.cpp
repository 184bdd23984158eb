// A volume whose shared .Trash belongs to another user, who may rename what lies in it: the
// user's items never land in a folder that other user can reach, whatever stands at .Trash/UID
// and however often it changes. A small tmpfs plays the volume (mounting needs root).
#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/folder_listing.h"
#include "platform/remove_tree.h"
#include "support/scoped_tmpfs.h"
#include "trash_fixture.h"

namespace {

constexpr uid_t otherUser = 4242;

class SharedVolume : public TrashTest {
protected:
    ScopedTmpfs volume{tree.dir("volume"), 64 << 20};
    std::string uid = std::to_string(roots.uid);

    void SetUp() override {
        if (!volume.mounted()) GTEST_SKIP() << "mounting a volume and giving folders away need root";
        // The shared Trash as the freedesktop rules want it, but owned by the other user; beside
        // it, a folder of that user shaped like a Trash and open to anyone.
        makeFolder(".Trash", 01777, otherUser);
        for (const char* folder : {"theirs", "theirs/files", "theirs/info"}) makeFolder(folder, 0777, otherUser);
    }
    std::string at(const std::string& relative) const { return volume.folder() + "/" + relative; }
    void makeFolder(const std::string& relative, mode_t mode, uid_t owner) const {
        ASSERT_EQ(::mkdir(at(relative).c_str(), 0700), 0) << relative;
        ASSERT_EQ(::chmod(at(relative).c_str(), mode), 0);
        ASSERT_EQ(::chown(at(relative).c_str(), owner, -1), 0);
    }
    void makeLink(const std::string& relative, const std::string& target) const {
        ASSERT_EQ(::symlink(at(target).c_str(), at(relative).c_str()), 0) << relative;
        ASSERT_EQ(::lchown(at(relative).c_str(), otherUser, -1), 0);
    }
    // A Trash of the user's own, as the move would make it.
    void makeOwnTrash(const std::string& relative) const {
        makeFolder(relative, 0700, roots.uid);
        makeFolder(relative + "/files", 0700, roots.uid);
        makeFolder(relative + "/info", 0700, roots.uid);
    }
    std::string item(const std::string& name) const {
        const std::string path = at(name);
        std::ofstream(path) << "private";
        return path;
    }
    std::size_t inTheirs() const {
        return platform::folderNames(at("theirs/files"))->size() + platform::folderNames(at("theirs/info"))->size();
    }
};

struct SharedTrashCase {
    const char* situation;
    std::function<void()> prepare;
    std::string expectedTrash;  // relative to the volume
};

TEST_F(SharedVolume, OnlyAUidFolderThatIsTheUsersOwnAndClosedToOthersIsUsed) {
    const std::string own = ".Trash/" + uid, fallback = ".Trash-" + uid;
    const SharedTrashCase cases[] = {
        {"the user's own folder", [&] { makeOwnTrash(own); }, own},
        {"a link to the other user's folder", [&] { makeLink(own, "theirs"); }, fallback},
        {"a folder of the other user",
         [&] {
             makeFolder(own, 0700, otherUser);
             makeFolder(own + "/files", 0777, otherUser);
             makeFolder(own + "/info", 0777, otherUser);
         },
         fallback},
        {"the user's folder, open to others",
         [&] {
             makeOwnTrash(own);
             ::chmod(at(own).c_str(), 0755);
         },
         fallback},
        {"the user's folder whose files/ is a link",
         [&] {
             makeFolder(own, 0700, roots.uid);
             makeLink(own + "/files", "theirs/files");
         },
         fallback},
        {"the user's folder whose info/ belongs to the other user",
         [&] {
             makeFolder(own, 0700, roots.uid);
             makeFolder(own + "/files", 0700, roots.uid);
             makeFolder(own + "/info", 0777, otherUser);
         },
         fallback},
    };
    for (const SharedTrashCase& c : cases) {
        SCOPED_TRACE(c.situation);
        platform::removeForGood(at(own));
        platform::removeForGood(at(fallback));
        c.prepare();
        const std::string path = item("report.txt");

        platform::TrashResult result = trash.put(path);

        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(result.trashedPath, at(c.expectedTrash + "/files/report.txt"));
        EXPECT_EQ(readText(at(c.expectedTrash + "/files/report.txt")), "private");
        EXPECT_THAT(readText(at(c.expectedTrash + "/info/report.txt.trashinfo")),
                    ::testing::HasSubstr("Path=" + path + "\n"));
        EXPECT_EQ(inTheirs(), 0u);
    }
}

TEST_F(SharedVolume, WhenNoTrashOfTheVolumeIsTheUsersTheItemStays) {
    makeLink(".Trash/" + uid, "theirs");
    makeLink(".Trash-" + uid, "theirs");
    const std::string path = item("report.txt");

    platform::TrashResult result = trash.put(path);

    EXPECT_EQ(result.error, EXDEV);
    EXPECT_EQ(result.message, "Impossible de placer l'élément dans la Corbeille : aucune Corbeille n'est utilisable "
                              "sur le volume de cet élément.");
    EXPECT_EQ(readText(path), "private");
    EXPECT_EQ(inTheirs(), 0u);
}

// The other user swaps the user's .Trash/UID with a link to their own folder, again and again.
TEST_F(SharedVolume, AUidFolderSwappedWithALinkMeanwhileNeverLeadsToTheOtherUsersFolder) {
    const std::string own = ".Trash/" + uid;
    makeOwnTrash(own);
    makeLink(".Trash/decoy", "theirs");
    // Held open beforehand: the volume lies in a folder the other user may not cross.
    const platform::Descriptor shared(::open(at(".Trash").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const pid_t flipper = ::fork();
    ASSERT_GE(flipper, 0);
    if (flipper == 0) {
        ::setgroups(0, nullptr);
        if (::setresgid(otherUser, otherUser, otherUser) != 0 || ::setresuid(otherUser, otherUser, otherUser) != 0)
            ::_exit(3);
        for (;;)
            if (::renameat2(shared.get(), uid.c_str(), shared.get(), "decoy", RENAME_EXCHANGE) != 0) ::_exit(4);
    }

    constexpr int tries = 1000;
    int moved = 0;
    for (int i = 0; i < tries; ++i) moved += trash.put(item("file" + std::to_string(i))).ok();

    ::kill(flipper, SIGKILL);
    int status = 0;
    ::waitpid(flipper, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the other user could not swap the folders: " << WEXITSTATUS(status);
    EXPECT_EQ(inTheirs(), 0u) << moved << " items moved";
}

} // namespace
