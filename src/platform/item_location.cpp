#include "platform/item_location.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace platform {

std::optional<std::string> realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

std::optional<NodeId> nodeIdOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return NodeId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<ItemLocation> ItemLocation::find(const std::string& path, int& error, bool folderMayBeALink) {
    if (path.empty()) {
        error = ENOENT;
        return std::nullopt;
    }
    std::string absolute = path;
    if (absolute.front() != '/') {
        auto cwd = realPath(".");
        if (!cwd) {
            error = errno;
            return std::nullopt;
        }
        absolute = *cwd + "/" + path;
    }
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    const std::size_t slash = absolute.rfind('/');
    std::string name = absolute.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        error = EINVAL;
        return std::nullopt;
    }
    const std::string named = slash == 0 ? "/" : absolute.substr(0, slash);

    // O_PATH: acting on a name needs write and search rights on its folder, not the right to list it.
    Descriptor folder(::open(named.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | (folderMayBeALink ? 0 : O_NOFOLLOW)));
    if (!folder.valid()) {
        error = errno;
        return std::nullopt;
    }
    const auto real = realPath(named);
    if (!real) {
        error = errno;
        return std::nullopt;
    }
    // The real path must still lead to the folder held open, or the judged place is not the one acted on.
    const auto id = nodeIdOf(folder.get());
    struct stat there;
    if (!id || ::stat(real->c_str(), &there) != 0 || NodeId{std::uint64_t(there.st_dev), std::uint64_t(there.st_ino)} != *id) {
        error = EAGAIN;
        return std::nullopt;
    }
    return ItemLocation(std::move(folder), *id, *real, std::move(name));
}

} // namespace platform
