#pragma once
// A walk over a folder tree that never follows symbolic links and never enters another mounted
// file system (a folder mounted on is met as a mount point, not walked). It is iterative (no
// recursion, so any depth fits the stack), keeps at most `maxOpenFolders` descriptors open (deeper
// parents are closed and found again through ".." with their identity checked), and allocates
// nothing per entry: folder names waiting to be visited share one growing buffer.
#include <cstddef>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "platform/file_system_id.h"

namespace platform {

class FolderWalk {
public:
    static constexpr std::size_t maxOpenFolders = 32;

    virtual ~FolderWalk() = default;

    // Walks everything below the folder `top` (a link at `top` is not followed). False when `top`
    // cannot be opened as a folder; the reason is then in errno.
    bool run(const std::string& top);
    // The same for the folder `name` inside the open folder `parentFd`.
    bool run(int parentFd, const char* name);

protected:
    // Every entry that is not a folder, with its parent's descriptor. `type` is a DT_* value;
    // `st` holds the entry's metadata when the walk already had to read it, else it is null.
    virtual void onEntry(int parentFd, const char* name, unsigned char type, const struct stat* st) = 0;
    // A subfolder whose contents have all been visited (its own descriptor is closed by then).
    virtual void onFolderDone(int parentFd, const char* name) { (void)parentFd; (void)name; }
    // A folder that could not be opened or read to its end; the walk goes on with the rest.
    virtual void onError(int error) { (void)error; }
    // A subfolder on which another file system is mounted: it is left out, contents and all.
    virtual void onMountPoint(int parentFd, const char* name) { (void)parentFd; (void)name; }

    // The file system of the top folder, which is the only one walked; nothing when unknown.
    const std::optional<FileSystemId>& topFileSystem() const { return top_; }

private:
    struct Frame {
        int fd;
        dev_t dev;               // identity, recorded when the descriptor is closed early
        ino_t ino;
        std::size_t namesBegin;  // this folder's subfolder names in names_: [namesBegin, namesEnd)
        std::size_t next;
        std::size_t namesEnd;
        std::size_t ownName;     // this folder's name, inside its parent's range
    };

    void readFolder(std::size_t frame);
    bool pushFolder(std::size_t nameOffset);
    bool popFolder();
    void closeOldestOpen();

    std::vector<Frame> frames_;
    std::vector<char> names_;
    std::vector<char> buffer_;
    std::size_t firstOpen_ = 0;  // frames below this index have their descriptor closed
    std::optional<FileSystemId> top_;
};

} // namespace platform
