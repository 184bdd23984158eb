#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/finders/duplicate_finder.h"
#include "core/finders/large_file_scanner.h"
#include "finder_fixtures.h"
#include "support/temp_tree.h"

namespace {

constexpr int cannotMount = 77;

// Runs `check` in a child with a private mount namespace after bind-mounting each (source, target)
// pair, so the mounts vanish with the child. Returns the child's exit status.
int withBindMounts(const std::vector<std::pair<std::string, std::string>>& binds, const std::function<bool()>& check) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(cannotMount);
        for (const auto& [source, target] : binds)
            if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) ::_exit(cannotMount);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderReachedTwice, IsWalkedOnceAtItsFirstPlaceInWalkOrder) {
    TempTree tree;
    std::string content = fixtures::randomBytes(5000, 12);
    std::string inA = tree.file("root/a/file", content);
    tree.dir("root/a/loop");
    tree.dir("root/b");
    std::string inZ = tree.file("root/z/other", "z");
    tree.dir("root/c");
    const SystemRoots roots = SystemRoots::forHome(tree.path("home"));

    // root/a/loop shows root/a again; root/b shows root/z, which comes later in walk order.
    int status = withBindMounts({{tree.path("root/a"), tree.path("root/a/loop")}, {tree.path("root/z"), tree.path("root/b")}}, [&] {
        auto found = fixtures::urls(LargeFileScanner::scan(tree.path("root"), 0, {}, roots));
        std::sort(found.begin(), found.end());
        bool listedOnce = found == std::vector<std::string>{inA, tree.path("root/b/other")};
        // The same file seen through two paths is not a pair of copies.
        bool noFalsePair = DuplicateFinder::scan(tree.path("root"), 0, {}, roots).empty();
        return listedOnce && noFalsePair;
    });
    if (status == cannotMount) GTEST_SKIP() << "bind mounts are not available here";
    EXPECT_EQ(status, 0);
    (void)inZ;
}

} // namespace
