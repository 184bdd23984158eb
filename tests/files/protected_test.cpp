// The protected-location rule and the refusal it drives in the move to the Trash.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/fs.h"
#include "support/temp_tree.h"

namespace {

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
    const std::vector<std::string> shared(prefixes.begin(), prefixes.begin() + 6);
    EXPECT_EQ(shared, (std::vector<std::string>{"/System", "/bin", "/sbin", "/usr", "/private/var/db", "/Library/Apple"}));
    EXPECT_EQ(prefixes.back(), "/var/lib");
}

TEST(Protected, WithoutAHomeOnlyTheSystemPlacesAreProtected) {
    EXPECT_FALSE(FS::isProtected("/home/ana", rootsWithHome("")));
    EXPECT_TRUE(FS::isProtected("/usr", rootsWithHome("")));
}

TEST(Protected, ARelativePathIsJudgedFromTheCurrentFolder) {
    const std::string previous = std::filesystem::current_path();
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
    EXPECT_TRUE(std::filesystem::exists(roots.home));
    EXPECT_FALSE(std::filesystem::exists(roots.trashDir));
}

TEST(Protected, StandardisationKeepsLinksAndRelativeParents) {
    EXPECT_EQ(FS::standardized("/a/./b/../c/"), "/a/c");
    EXPECT_EQ(FS::standardized("/../.."), "/");
    EXPECT_EQ(FS::standardized("a/../../b"), "../b");
    EXPECT_EQ(FS::standardized("./"), ".");
}

} // namespace
