/*
 * Mounts a tmpfs of a given size on an existing folder for one test and detaches it on
 * destruction; mounted_ records whether the mount worked, and fill writes one file until the
 * volume has no room left.
 */
#include "support/scoped_tmpfs.h"

#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

ScopedTmpfs::ScopedTmpfs(std::string folder, std::size_t bytes) : folder_(std::move(folder)) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // A failed mount leaves mounted_ false, so the destructor leaves whatever is at the folder
    // alone.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

ScopedTmpfs::~ScopedTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void ScopedTmpfs::fill() const {
    const int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    // The loop ends when write returns 0 or -1, which happens once the size limit gives no more
    // room.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}
