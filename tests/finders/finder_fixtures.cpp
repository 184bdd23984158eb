/*
 * Builds test inputs on the file system: seeded random contents, fixed modification times,
 * allocated sizes from lstat block counts, and path lists drawn from scan results. makeDeepChain
 * and removeDeepChain move through directory descriptors with *at calls, each naming one level, so
 * no long path is ever opened.
 */
#include "finder_fixtures.h"

#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>

namespace fixtures {

std::string randomBytes(std::size_t count, unsigned seed) {
    // The same seed gives the same bytes, so equal arguments make identical copies; each draw
    // keeps only its low byte.
    std::mt19937 engine(seed);
    std::string out(count, '\0');
    for (auto& c : out) c = static_cast<char>(engine() & 0xFF);
    return out;
}

void setModified(const std::string& path, std::int64_t seconds) {
    // Sets access and modification times alike, to whole seconds.
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("utimensat " + path);
}

std::int64_t allocatedSize(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) throw std::runtime_error("lstat " + path);
    // st_blocks counts 512-byte units whatever the file system's block size.
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

std::vector<std::string> urls(const std::vector<FileEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.url);
    return out;
}

std::vector<std::vector<std::string>> paths(const std::vector<DuplicateGroup>& groups) {
    std::vector<std::vector<std::string>> out;
    for (const auto& g : groups) out.push_back(urls(g.files));
    return out;
}

std::string makeDeepChain(const std::string& root, int depth, const std::string& leafName,
                          const std::string& leafContent) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    std::string path = root;
    for (int i = 0; i < depth; ++i) {
        ::mkdirat(fd, "d", 0755);
        // The result of mkdirat is not checked; a failure to open d throws instead.
        int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        if (next < 0) throw std::runtime_error("deep chain");
        fd = next;
        // path is built for the caller only; it is never opened here.
        path += "/d";
    }
    int file = ::openat(fd, leafName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || ::write(file, leafContent.data(), leafContent.size()) != ssize_t(leafContent.size()))
        throw std::runtime_error("deep leaf");
    ::close(file);
    ::close(fd);
    return path;
}

void removeDeepChain(const std::string& root) {
    // Lifts the chain one level at a time: root/d/d becomes root/next, then root/d is emptied.
    int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    while (::faccessat(rootFd, "d", F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
        int top = ::openat(rootFd, "d", O_RDONLY | O_DIRECTORY);
        ::renameat(top, "d", rootFd, "next");
        DIR* dir = ::fdopendir(top);
        while (dirent* e = ::readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ::unlinkat(::dirfd(dir), e->d_name, 0);
        ::closedir(dir);
        ::unlinkat(rootFd, "d", AT_REMOVEDIR);
        ::renameat(rootFd, "next", rootFd, "d");
    }
    ::close(rootFd);
}

} // namespace fixtures
