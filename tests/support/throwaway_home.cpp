#include "support/throwaway_home.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process id of the test program whose throw-away home HOME is.
constexpr const char* ownerVariable = "TESSORA_TEST_HOME_OWNER";

// HOME as the parent test program left it, when this program is one it started; else nothing.
std::optional<std::string> parentsHome() {
    const char* owner = std::getenv(ownerVariable);
    const char* home = std::getenv("HOME");
    if (!owner || !home || std::to_string(::getppid()) != owner) return std::nullopt;
    // Never anything but a throw-away home, whatever the environment says.
    std::error_code error;
    const fs::path path(home);
    if (!path.filename().string().starts_with("tessora-test-") ||
        !fs::equivalent(path.parent_path(), fs::temp_directory_path(), error) || !fs::is_directory(path, error))
        return std::nullopt;
    return std::string(home);
}

} // namespace

ThrowAwayHome::ThrowAwayHome() {
    if (std::optional<std::string> inherited = parentsHome()) {
        root_ = *inherited;  // the XDG folders came with HOME
        return;
    }
    tree_.emplace();
    root_ = tree_->root();
    setenv("HOME", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", tree_->dir(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", tree_->dir(".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", tree_->dir(".cache").c_str(), 1);
    setenv(ownerVariable, std::to_string(::getpid()).c_str(), 1);
}
