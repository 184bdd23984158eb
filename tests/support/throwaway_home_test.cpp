// Built into every test program: the program runs with the throw-away home of its main.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    // An unset variable reads as empty, so the checks below fail rather than dereferencing null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TEST(ThrowAwayHome, HomeAndUserFoldersAreATemporaryFolderNotTheAccountsHome) {
    const std::string home = variable("HOME");
    ASSERT_FALSE(home.empty());
    // Skipped when the account has no password entry; weakly_canonical makes paths that differ
    // only through links compare equal.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
        EXPECT_NE(fs::weakly_canonical(home), fs::weakly_canonical(account->pw_dir));
    }
    // The home must sit directly in the temporary folder and carry the prefix from TempTree's
    // mkdtemp pattern.
    EXPECT_TRUE(fs::equivalent(fs::path(home).parent_path(), fs::temp_directory_path())) << home;
    EXPECT_TRUE(fs::path(home).filename().string().starts_with("tessora-test-")) << home;
    for (auto [name, below] : {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
                               std::pair{"XDG_CACHE_HOME", "/.cache"}}) {
        // Each XDG folder must be exactly its fixed place under HOME, and it must exist.
        EXPECT_EQ(variable(name), home + below) << name;
        EXPECT_TRUE(fs::is_directory(variable(name))) << name;
    }
}
