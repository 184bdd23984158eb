// The protected-location rule and the refusal it drives in the move to the Trash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/fs.h"
#include "support/path_exists.h"
#include "support/temp_tree.h"

namespace {

// Tests FS::isProtected, which decides whether a path lies in a protected place, and the refusals
// that FS::trash and FS::eraseForGood give for such places. Paths are standardised lexically
// first, and a relative path is judged from the current folder. A path is protected if it equals
// or lies under a fixed prefix or an entry of SystemRoots::protectedPlaces, or if it is the home
// folder itself. The fixtures build a temporary tree whose links lead into a declared protected
// folder, to show that moving and erasing judge the folder they really act on rather than the path
// as written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string, so comparing it with an expected content simply
    // fails instead of throwing.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

SystemRoots rootsWithHome(const std::string& home) {
    SystemRoots roots;
    roots.home = home;
    return roots;
}

TEST(Protected, PathsAreJudgedAfterLexicalStandardisation) {
    const SystemRoots roots = rootsWithHome("/home/ana");
    struct Case {
        const char* path;
        bool protectedPath;
    };
    // Prefixes match whole components only, so "/usrlocal" and "/var/libx" are free. The home
    // counts only as itself, so its subfolders stay removable, and "/System/../Users/x" collapses
    // to "/Users/x" before it is judged. An empty path is refused outright.
    const Case cases[] = {
        {"/usr", true},
        {"/usr/local/bin", true},
        {"/usrlocal", false},
        {"/Library/Apple", true},
        {"/Library/Apple/x", true},
        {"/Library/Application Support", false},
        {"/private/var/db/x", true},
        {"/private/var/folders/x", false},
        {"/", true},
        {"/home/ana", true},
        {"/home/ana/", true},
        {"/home/ana/./", true},
        {"/home/ana/Library/Caches/x", false},
        {"/home", false},
        {"/System/../Users/x", false},
        {"/Users/x/../../System/Library", true},
        {"/system", false},
        {"/System", true},
        {"//usr//bin/", true},
        {"/tmp/../usr", true},
        {"/..", true},
        {"/etc/passwd", true},
        {"/proc/1/mem", true},
        {"/var/lib/dpkg", true},
        {"/var/libx", false},
        {"/var/log/syslog", false},
        {"/dev", true},
        {"/boot/vmlinuz", true},
        {"/run/user/1000", true},
        {"/sys", true},
        {"/lib64", true},
        {"/opt/app", false},
        {"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(FS::isProtected(c.path, roots), c.protectedPath) << c.path;
}

TEST(Protected, TheSixSharedPrefixesComeFirstInOrder) {
    const auto& prefixes = FS::protectedPrefixes();
    ASSERT_GE(prefixes.size(), 6u);
    // Only the first six entries, in this order, and the last entry are pinned; entries between
    // them may change.
    const std::vector<std::string> shared(prefixes.begin(), prefixes.begin() + 6);
    EXPECT_EQ(shared, (std::vector<std::string>{"/System", "/bin", "/sbin", "/usr", "/private/var/db", "/Library/Apple"}));
    EXPECT_EQ(prefixes.back(), "/var/lib");
}

TEST(Protected, WithoutAHomeOnlyTheSystemPlacesAreProtected) {
    // An empty home adds no protected path, while the fixed system prefixes still apply.
    EXPECT_FALSE(FS::isProtected("/home/ana", rootsWithHome("")));
    EXPECT_TRUE(FS::isProtected("/usr", rootsWithHome("")));
}

TEST(Protected, ARelativePathIsJudgedFromTheCurrentFolder) {
    const std::string previous = std::filesystem::current_path();
    // The process-wide current folder is restored before any expectation runs, so a failing check
    // cannot leave it at "/".
    std::filesystem::current_path("/");
    bool usr = FS::isProtected("usr/bin", rootsWithHome("/home/ana"));
    bool opt = FS::isProtected("opt/x", rootsWithHome("/home/ana"));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(usr);
    EXPECT_FALSE(opt);
}

TEST(Protected, TrashRefusesAProtectedItemWithTheGivenPath) {
    TempTree tree;
    const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    // "/System/../usr" is refused because it standardises to "/usr", yet the message quotes the
    // path exactly as it was given.
    for (const std::string& path : {std::string("/usr/bin/x"), std::string("/System/../usr"), roots.home}) {
        try {
            FS::trash(path, roots);
            ADD_FAILURE() << "not refused: " << path;
        } catch (const FS::Error& error) {
            EXPECT_EQ(error.domain, "Tessora");
            EXPECT_EQ(error.code, 1);
            EXPECT_EQ(std::string(error.what()), "Emplacement protégé : " + path);
        }
    }
    // The refusal comes before any change: the home survives and no Trash folder is even created.
    EXPECT_TRUE(std::filesystem::exists(roots.home));
    EXPECT_FALSE(std::filesystem::exists(roots.trashDir));
}

TEST(Protected, PlacesDeclaredProtectedCountLikeTheFixedOnes) {
    SystemRoots roots = rootsWithHome("/home/ana");
    // A trailing slash in a declared place is ignored and matching stays component-wise, so
    // "/srv/systemd" is free.
    roots.protectedPlaces = {"/srv/system/"};
    EXPECT_TRUE(FS::isProtected("/srv/system", roots));
    EXPECT_TRUE(FS::isProtected("/srv/system/share/x", roots));
    EXPECT_TRUE(FS::isProtected("/srv/other/../system/x", roots));
    EXPECT_FALSE(FS::isProtected("/srv/systemd", roots));
    EXPECT_FALSE(FS::isProtected("/srv/system/share/x", rootsWithHome("/home/ana")));
}

// A fake system folder, declared protected, and folders of the home that lead into it.
struct LinkedPlaces : ::testing::Test {
    TempTree tree;
    // The lambda reads tree, which is declared first and therefore built first; putting roots
    // above tree would use tree before it exists.
    SystemRoots roots = [this] {
        SystemRoots r = SystemRoots::forHome(tree.dir("home"));
        r.protectedPlaces = {tree.dir("system")};
        return r;
    }();
};

TEST_F(LinkedPlaces, TrashJudgesTheFolderReallyActedOnNotThePathAsWritten) {
    tree.file("system/share/y/x", "conf");
    tree.file("disk/caches/x", "cache");
    struct Case {
        const char* situation;
        std::string path;    // the item as a caller names it
        std::string really;  // what would be moved
        bool refused;
    };
    // Links on the way to the item are resolved, relative ones included, and the folder they reach
    // is judged. The last case is moved, because an item that is itself a link is taken away as a
    // link and its target in the protected folder stays.
    const Case cases[] = {
        {"folder linked into the system", tree.symlink("home/lnk", tree.path("system/share/y")) + "/x",
         tree.path("system/share/y/x"), true},
        {"folder linked through a relative link", tree.symlink("home/rel", "../system/share/y") + "/x",
         tree.path("system/share/y/x"), true},
        {"folder linked to an ordinary disk", tree.symlink("home/other", tree.path("disk/caches")) + "/x",
         tree.path("disk/caches/x"), false},
        {"the home folder through a linked parent", tree.symlink("alias", tree.root()) + "/home", tree.path("home"),
         true},
        {"the item itself a link into the system", tree.symlink("home/shortcut", tree.path("system/share/y")),
         tree.path("home/shortcut"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        try {
            FS::trash(c.path, roots);
            EXPECT_FALSE(c.refused) << "moved";
            EXPECT_FALSE(exists(c.really));
        } catch (const FS::Error& error) {
            EXPECT_TRUE(c.refused) << error.what();
            EXPECT_EQ(error.code, 1);
            EXPECT_EQ(std::string(error.what()), "Emplacement protégé : " + c.path);
            EXPECT_TRUE(exists(c.really));
        }
    }
    EXPECT_TRUE(exists(tree.path("system/share/y/x")));
}

TEST_F(LinkedPlaces, EraseForGoodJudgesWhereTheEntryReallyIs) {
    // The Trash itself leads into the system; a Trash of its own holds one ordinary entry.
    tree.file("system/Trash/files/important.conf", "keep");
    tree.dir("system/Trash/info");
    tree.dir("home/.local/share");
    // The home's Trash becomes a link into the protected folder, so roots.trashFiles() leads
    // there.
    tree.symlink("home/.local/share/Trash", tree.path("system/Trash"));
    SystemRoots ordinary = roots;
    ordinary.trashDir = tree.dir("own/Trash");
    const std::string loose = tree.file("own/Trash/files/loose.txt", "x");

    // The entry is refused both through the linked Trash and by its real path. An entry in a Trash
    // that is a plain folder is erased with error 0.
    const FS::Erased linked = FS::eraseForGood(roots.trashFiles() + "/important.conf", roots);
    const FS::Erased written = FS::eraseForGood(tree.path("system/Trash/files/important.conf"), roots);
    const FS::Erased plain = FS::eraseForGood(loose, ordinary);

    EXPECT_TRUE(linked.refused);
    EXPECT_TRUE(written.refused);
    EXPECT_EQ(readFile(tree.path("system/Trash/files/important.conf")), "keep");
    EXPECT_FALSE(plain.refused);
    EXPECT_EQ(plain.error, 0);
    EXPECT_FALSE(exists(loose));
}

TEST(Protected, StandardisationKeepsLinksAndRelativeParents) {
    // Standardisation is purely lexical: ".." removes the previous written component without
    // resolving links, stops at the root for absolute paths, and is kept when a relative path
    // climbs above its start.
    EXPECT_EQ(FS::standardized("/a/./b/../c/"), "/a/c");
    EXPECT_EQ(FS::standardized("/../.."), "/");
    EXPECT_EQ(FS::standardized("a/../../b"), "../b");
    EXPECT_EQ(FS::standardized("./"), ".");
}

} // namespace
