#include "platform/item_location.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

NodeId nodeIdAt(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};
    return NodeId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<std::string> pathOfOpen(int fd, int& error) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        if (std::size_t(length) < path.size()) {
            path.resize(std::size_t(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    // Outside this process's root the system names no path ("(unreachable)/...").
    if (path.empty() || path.front() != '/') {
        error = ENOENT;
        return std::nullopt;
    }
    // A removed object keeps a path with " (deleted)" added; it has no links left. (A file system
    // that shows no link count for live folders, or a name that really ends so, are not taken for it.)
    static const std::string removed = " (deleted)";
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return std::nullopt;
    }
    if (st.st_nlink == 0 && path.size() > removed.size() &&
        path.compare(path.size() - removed.size(), removed.size(), removed) == 0) {
        error = ENOENT;
        return std::nullopt;
    }
    return path;
}

bool ItemLocation::split(const std::string& path, std::string& folder, std::string& name, int& error) {
    if (path.empty()) {
        error = ENOENT;
        return false;
    }
    std::string written = path;
    while (written.size() > 1 && written.back() == '/') written.pop_back();
    const std::size_t slash = written.rfind('/');
    name = slash == std::string::npos ? written : written.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        error = EINVAL;
        return false;
    }
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : written.substr(0, slash);
    return true;
}

std::optional<ItemLocation> ItemLocation::find(const std::string& path, int& error) {
    std::string named, name;
    if (!split(path, named, name, error)) return std::nullopt;

    // O_PATH: acting on a name needs write and search rights on its folder, not the right to list it.
    Descriptor folder(::open(named.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        error = errno;
        return std::nullopt;
    }
    // The path is read from the folder held open, never looked up again by name: links on the way
    // may change meanwhile, but what is judged is the folder that will be acted on.
    auto real = pathOfOpen(folder.get(), error);
    if (!real) return std::nullopt;
    return within(std::move(folder), std::move(*real), std::move(name), error);
}

std::optional<ItemLocation> ItemLocation::within(Descriptor folder, std::string folderPath, std::string name,
                                                 int& error) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        error = EINVAL;
        return std::nullopt;
    }
    const auto id = nodeIdOf(folder.get());
    if (!id) {
        error = errno;
        return std::nullopt;
    }
    return ItemLocation(std::move(folder), *id, std::move(folderPath), std::move(name));
}

Descriptor ItemLocation::openItself() const {
    return Descriptor(::openat(folder_.get(), name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

int ItemLocation::check(const NodeId& expected) const {
    if (!expected.known()) return 0;
    const Descriptor itself = openItself();
    if (!itself.valid()) return errno;
    return nodeIdOf(itself.get()) == expected ? 0 : itemReplaced;
}

} // namespace platform
