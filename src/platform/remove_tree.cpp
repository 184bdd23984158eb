#include "platform/remove_tree.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/folder_walk.h"

namespace platform {

namespace {

class RemoveWalk final : public FolderWalk {
public:
    int firstError = 0;

private:
    void note(int error) {
        if (firstError == 0 && error != ENOENT) firstError = error;
    }
    void onEntry(int parentFd, const char* name, unsigned char, const struct stat*) override {
        if (::unlinkat(parentFd, name, 0) != 0) note(errno);
    }
    void onFolderDone(int parentFd, const char* name) override {
        if (::unlinkat(parentFd, name, AT_REMOVEDIR) != 0) note(errno);
    }
    void onError(int error) override { note(error); }
};

} // namespace

int removeForGood(const std::string& path) {
    if (path.empty()) return EINVAL;
    return removeForGood(AT_FDCWD, path);
}

int removeForGood(int folderFd, const std::string& name) {
    struct stat st;
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ::unlinkat(folderFd, name.c_str(), 0) == 0 ? 0 : errno;

    RemoveWalk walk;
    if (!walk.run(folderFd, name.c_str())) return errno;
    if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0 && walk.firstError == 0) return errno;
    return walk.firstError;
}

} // namespace platform
