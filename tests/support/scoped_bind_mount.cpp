/*
 * Binds one path over another for a single test and undoes the binding on destruction. The
 * constructor records in failure_ why nothing was mounted (not root, or mount failing); otherwise
 * it asks statx for the kernel id of the new mount. The destructor looks that id up in
 * /proc/self/mountinfo to find where the mount sits now, so a mount carried along by a moved
 * folder is still detached. It falls back to the target's name when no id was obtained.
 */
#include "support/scoped_bind_mount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the mount `id` now is (code that moves a folder carries the mounts inside it along).
std::string currentPlaceOf(std::uint64_t id) {
    // Each line of mountinfo starts with the mount id, the parent id, major:minor, the root inside
    // the file system and the mount point; only these five fields are read.
    std::ifstream table("/proc/self/mountinfo");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::uint64_t mountId = 0;
        std::string parent, device, root, place;
        if (!(fields >> mountId >> parent >> device >> root >> place) || mountId != id) continue;
        std::string decoded;
        for (std::size_t i = 0; i < place.size(); ++i) {
            // mountinfo writes awkward characters as a backslash and three octal digits; for
            // example "\040" is code 32, a space, and the index skips the three digits it
            // consumed.
            if (place[i] == '\\' && i + 3 < place.size()) {
                decoded.push_back(char(std::stoi(place.substr(i + 1, 3), nullptr, 8)));
                i += 3;
            } else {
                decoded.push_back(place[i]);
            }
        }
        return decoded;
    }
    // When the id is no longer in the table, the result is empty and the destructor unmounts
    // nothing.
    return {};
}

} // namespace

ScopedBindMount::ScopedBindMount(const std::string& source, std::string target) : target_(std::move(target)) {
    if (::geteuid() != 0) {
        failure_ = "binding a mount needs root";
        return;
    }
    if (::mount(source.c_str(), target_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        failure_ = std::string("mount --bind fails here: ") + std::strerror(errno);
        return;
    }
    struct statx st {};
    // A kernel that does not fill STATX_MNT_ID leaves id_ at zero, and the destructor then
    // unmounts by the target's name.
    if (::statx(AT_FDCWD, target_.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &st) == 0 && (st.stx_mask & STATX_MNT_ID))
        id_ = st.stx_mnt_id;
}

ScopedBindMount::~ScopedBindMount() {
    // A set failure_ means nothing was mounted, so there is nothing to undo.
    if (!failure_.empty()) return;
    const std::string place = id_ != 0 ? currentPlaceOf(id_) : target_;
    // MNT_DETACH detaches lazily, so a file still open under the mount does not make the unmount
    // fail.
    if (!place.empty()) ::umount2(place.c_str(), MNT_DETACH);
}
