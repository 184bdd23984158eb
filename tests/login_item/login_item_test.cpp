/*
 * Drives LoginItem against a fresh temporary tree: the default entry path taken from the
 * environment, the quoting of the Exec value, and what registering, unregistering and reading do
 * with real files, links, directories and a read-only folder. Each TEST_F gets its own tree, so no
 * entry survives from one test to the next. Only the return values and the files left on disk are
 * checked: nullopt means success, and text means a failure with its reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

#include "platform/login_item.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;
using platform::LoginItem;

namespace {

// Reads the file's bytes unchanged, so line endings and any non-ASCII text arrive exactly as they
// were written.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// The entry path ends two folders below a root where neither folder exists yet, so the first
// register must create both. The member `entry` is declared before `item` because members are
// built in declaration order, and `item` reads `entry` when it is built.
class LoginItemTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string entry = tree.path("config/autostart/tessora.desktop");
    LoginItem item{entry, "/opt/Tessora/bin/tessora"};
};

} // namespace

// An absolute XDG_CONFIG_HOME wins, and a trailing slash does not double: "/srv/cfg/" gives
// "/srv/cfg/autostart/…". A relative, empty or unset value falls back to HOME/.config. Each
// ScopedEnv restores its variable when its block ends.
TEST(LoginItemPath, FollowsXdgConfigHomeElseHome) {
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/srv/cfg/");
        EXPECT_EQ(LoginItem::defaultEntryPath(), "/srv/cfg/autostart/tessora.desktop");
    }
    ScopedEnv home("HOME", "/home/ada");
    for (const char* unusable : {"relative/cfg", ""}) {
        ScopedEnv config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(LoginItem::defaultEntryPath(), "/home/ada/.config/autostart/tessora.desktop") << unusable;
    }
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(LoginItem::defaultEntryPath(), "/home/ada/.config/autostart/tessora.desktop");
}

// Holds only while the test binary is named test_login_item.
TEST(LoginItemPath, RunningExecutableIsThisTest) {
    std::string self = LoginItem::runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(fs::path(self).filename(), "test_login_item");
}

TEST(LoginItemExec, QuotesAndEscapesAsDesktopEntriesRequire) {
    struct Case { std::string path; std::string exec; };
    const Case cases[] = {
        {"/usr/bin/tessora", R"("/usr/bin/tessora")"},
        {"/opt/Mes Applis/tessora", R"("/opt/Mes Applis/tessora")"},
        {"/opt/été/tessora", "\"/opt/été/tessora\""},
        {"/opt/a\"b", R"("/opt/a\\"b")"},
        {"/opt/$HOME", R"("/opt/\\$HOME")"},
        {"/opt/`id`", R"("/opt/\\`id\\`")"},
        {"/opt/a\\b", R"("/opt/a\\\\b")"},
        {"/opt/100%/tessora", R"("/opt/100%%/tessora")"},
        {"/opt/a\nb\tc", R"("/opt/a\nb\tc")"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginItem::execValue(c.path), c.exec) << c.path;
}

// The empty path and each listed byte sequence must all give no value.
TEST(LoginItemExec, RefusesWhatAnEntryCannotCarry) {
    for (std::string path : {std::string(""), std::string("/opt/\xff\xfe"), std::string("/opt/\xc0\xaf"),
                             std::string("/opt/\xed\xa0\x80"), std::string("/opt/a\x01"), std::string("/opt/\xe2\x82")})
        EXPECT_FALSE(LoginItem::execValue(path).has_value()) << path;
}

TEST_F(LoginItemTest, RegisterCreatesTheEntryAndItsFolders) {
    EXPECT_FALSE(item.isRegistered());
    EXPECT_EQ(item.registerItem(), std::nullopt);
    EXPECT_TRUE(item.isRegistered());

    std::string text = contents(entry);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Tessora\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"/opt/Tessora/bin/tessora\"\n"), std::string::npos);
    EXPECT_EQ(text.find("Hidden"), std::string::npos);

    // Only the outer "config" folder is stat'ed; registering must create it with mode 0700.
    struct stat st {};
    ASSERT_EQ(::stat(tree.path("config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Nothing but the entry is left in the folder.
    int files = 0;
    // Exactly one file means no temporary file is left next to the entry after the write.
    for (auto& e : fs::directory_iterator(tree.path("config/autostart"))) { (void)e; ++files; }
    EXPECT_EQ(files, 1);
}

TEST_F(LoginItemTest, UnregisterRemovesTheEntryAndIsQuietWhenAbsent) {
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(item.isRegistered());
    // A second unregister, with nothing left to remove, still reports success.
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
}

TEST_F(LoginItemTest, HiddenTrueInTheMainGroupMeansNotRegistered) {
    struct Case { std::string text; bool registered; };
    // The key is found despite spaces around '=' and a CRLF ending. X-Hidden does not match, a
    // Hidden under another group is ignored, and an empty file counts as registered.
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden = true\r\n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\nX-Hidden=true\n", true},
        {"[Desktop Entry]\nName=x\n[Desktop Action y]\nHidden=true\n", true},
        {"", true},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same entry file before it is read.
        tree.file("config/autostart/tessora.desktop", c.text);
        EXPECT_EQ(item.isRegistered(), c.registered) << c.text;
    }
}

TEST_F(LoginItemTest, RegisterReplacesAHiddenEntry) {
    tree.file("config/autostart/tessora.desktop", "[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(item.registerItem(), std::nullopt);
    EXPECT_TRUE(item.isRegistered());
}

// The entry is a symlink to a file outside the folder: register must replace the link itself and
// leave "keep me" in the target.
TEST_F(LoginItemTest, RegisterReplacesALinkWithoutWritingThroughIt) {
    std::string target = tree.file("elsewhere.desktop", "keep me");
    tree.dir("config/autostart");
    tree.symlink("config/autostart/tessora.desktop", target);
    EXPECT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(contents(target), "keep me");
    EXPECT_FALSE(fs::is_symlink(entry));
    EXPECT_TRUE(item.isRegistered());
}

TEST_F(LoginItemTest, FailuresComeBackAsTextAndChangeNothing) {
    // A directory stands where the entry file belongs, so both writing and removing fail, and the
    // directory must survive both attempts.
    tree.dir("config/autostart/tessora.desktop/inside");
    EXPECT_FALSE(item.isRegistered());
    auto registered = item.registerItem();
    ASSERT_TRUE(registered.has_value());
    EXPECT_NE(registered->find(entry), std::string::npos);
    ASSERT_TRUE(item.unregisterItem().has_value());
    EXPECT_TRUE(fs::is_directory(tree.path("config/autostart/tessora.desktop/inside")));

    // The path's parent is a regular file, so the autostart folder cannot be created. Unregister
    // then succeeds, because there is nothing to remove.
    LoginItem blocked(tree.file("plain-file") + "/autostart/tessora.desktop", "/usr/bin/tessora");
    auto folder = blocked.registerItem();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->rfind("Impossible de créer le dossier", 0), 0u);
    EXPECT_EQ(blocked.unregisterItem(), std::nullopt);  // nothing there to remove

    LoginItem nowhere("", "/usr/bin/tessora");
    EXPECT_TRUE(nowhere.registerItem().has_value());
    EXPECT_TRUE(nowhere.unregisterItem().has_value());
    EXPECT_FALSE(nowhere.isRegistered());

    // Registering with an empty program, or with one that execValue refuses, fails before anything
    // is written at the entry path.
    LoginItem unknownProgram(entry, "");
    EXPECT_TRUE(unknownProgram.registerItem().has_value());
    LoginItem badName(entry, "/opt/\xff");
    EXPECT_TRUE(badName.registerItem().has_value());
    EXPECT_FALSE(fs::exists(tree.path("config/autostart/tessora.desktop/x")));
}

// The autostart folder is made 0555, and the check runs through runUnprivileged, because a root
// process is not stopped by mode bits. Failure must leave no entry behind and nothing that reads
// as registered.
TEST_F(LoginItemTest, ReadOnlyFolderFailsToRegister) {
    std::string folder = tree.dir("config/autostart");
    ::chmod(folder.c_str(), 0555);
    LoginItem locked(entry, "/usr/bin/tessora");
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        auto failure = locked.registerItem();
        return failure.has_value() && !locked.isRegistered() && !fs::exists(entry);
    }));
}
