/*
 * Resolves the screenshot folder to an absolute path, holds it for the current user through
 * platform::holdOwnPlace and reaches each file relative to that held folder; markResultsReady
 * builds such a Folder from the environment variable and writes its empty marker through it.
 */
#include "core/snapshot/snapshotter.h"

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"

namespace Snapshotter {

namespace {

// A relative path is joined to the current folder; if getcwd fails, the path comes back unchanged.
std::string absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return cwd ? std::string(cwd.get()) + "/" + path : path;
}

} // namespace

Folder::Folder(const std::string& path, bool create)
    : place_(platform::holdOwnPlace(absolute(path), ::getuid(), {.create = create, .createMode = 0755})) {}

bool Folder::write(const std::string& name, const std::string& bytes) const {
    return usable() && platform::replaceFileIn(place_.folder.get(), name, bytes) == 0;
}

bool Folder::holds(const std::string& name) const {
    struct stat st;
    // The link itself is looked at, so a dangling link with the name still counts.
    return usable() && ::fstatat(place_.folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void markResultsReady() {
    const char* folder = std::getenv(folderVariable);
    if (!folder) return;
    // The value is used as given, with a slash after it: an empty one names the root folder.
    Folder(std::string(folder) + "/").write(resultsReadyName, {});
}

} // namespace Snapshotter
