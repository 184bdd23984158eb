#pragma once
// The mount table of a process (the text of /proc/PID/mountinfo), parsed once and looked up by
// mount id or by path.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

struct Mount {
    std::uint64_t id = 0;       // the kernel's mount id, as statx gives it (STATX_MNT_ID)
    std::string point;          // where it is mounted, its escapes decoded
    std::string type;           // the file system's type: "ext4", "fuse.bindfs"...
    // Who mounted it, as far as the table tells. A FUSE file system reports whatever owners and
    // modes its maker wants, and the table names that user (user_id=); any other file system was
    // mounted by root. Nothing for a FUSE file system that does not say.
    std::optional<uid_t> maker;
};

class MountTable {
public:
    explicit MountTable(std::string_view mountinfo);

    // The mount with the id `id`; null when the table has none.
    const Mount* byId(std::uint64_t id) const;
    // Whether something is mounted at the absolute path `path` or anywhere below it.
    bool pointAtOrBelow(const std::string& path) const;

private:
    std::vector<Mount> mounts_;              // by id
    std::vector<std::uint32_t> byPoint_;     // indices into mounts_, by mount point
};

// This process's mount table. It is read once, and again only after the kernel reported that a
// mount came or went (an open /proc/self/mountinfo wakes poll() with POLLPRI), so asking costs
// nothing in proportion to the table. Null when it cannot be read whole.
std::shared_ptr<const MountTable> currentMountTable();

} // namespace platform
