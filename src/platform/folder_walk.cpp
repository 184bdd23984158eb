/*
 * Drives the walk with an explicit stack of frames. Each folder is read in full when entered: its
 * non-folders go straight to onEntry and its subfolder names are queued in names_. The loop in run
 * then descends into the next queued name or pops the finished frame. Frames hold offsets into
 * names_, never pointers, since appending names may move the buffer.
 */
#include "platform/folder_walk.h"

#include "platform/folder_entries.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool FolderWalk::run(const std::string& top) { return run(AT_FDCWD, top.c_str()); }

bool FolderWalk::run(int parentFd, const char* name) {
    int fd = ::openat(parentFd, name, walkFolderFlags);
    if (fd < 0) return false;
    frames_.clear();
    names_.clear();
    buffer_.resize(entryBufferBytes);
    firstOpen_ = 0;
    top_ = fileSystemOf(fd);
    // The top frame has no name of its own, so it is never reported through onFolderDone.
    frames_.push_back({fd, 0, 0, 0, 0, 0, std::size_t(-1)});
    readFolder(0);

    while (!frames_.empty()) {
        Frame& innermost = frames_.back();
        if (innermost.next < innermost.namesEnd) {
            std::size_t name = innermost.next;
            innermost.next += std::strlen(names_.data() + name) + 1;
            pushFolder(name);
        } else if (!popFolder()) {
            break;  // abandoned: popFolder has closed everything
        }
    }
    // True even when the walk was abandoned; that case was reported through onError.
    return true;
}

void FolderWalk::readFolder(std::size_t index) {
    const int fd = frames_[index].fd;
    // The names read here sit after every range of the frames below, so popping this frame can
    // drop them by truncating names_.
    frames_[index].namesBegin = frames_[index].next = names_.size();
    int failure = forEachEntry(fd, buffer_, [&](const char* name, unsigned char type, const struct stat* st) {
        if (type == DT_DIR)
            names_.insert(names_.end(), name, name + std::strlen(name) + 1);
        else
            onEntry(fd, name, type, st);
    });
    if (failure != 0) onError(failure);
    frames_[index].namesEnd = names_.size();
}

bool FolderWalk::pushFolder(std::size_t nameOffset) {
    const int parent = frames_.back().fd;
    int fd = ::openat(parent, names_.data() + nameOffset, walkFolderFlags);
    if (fd < 0) {
        // Vanished since the listing: nothing to count or remove.
        if (errno != ENOENT) onError(errno);
        return false;
    }
    // Without a known top file system, no folder can be judged foreign, so every subfolder is
    // entered.
    if (top_) {
        const auto here = fileSystemOf(fd);
        if (!here || !here->sameAs(*top_)) {
            const int error = errno;
            ::close(fd);
            if (here) onMountPoint(parent, names_.data() + nameOffset);
            else onError(error);
            return false;
        }
    }
    // Counts only open frames: with 32 open, entering a 33rd closes the outermost open one first,
    // keeping 32.
    if (frames_.size() - firstOpen_ >= maxOpenFolders) closeOldestOpen();
    frames_.push_back({fd, 0, 0, 0, 0, 0, nameOffset});
    readFolder(frames_.size() - 1);
    return true;
}

void FolderWalk::closeOldestOpen() {
    Frame& oldest = frames_[firstOpen_];
    struct stat st;
    // The identity lets popFolder tell whether the folder reached again through ".." is this one;
    // 0 marks it unknown and fails that check.
    if (::fstat(oldest.fd, &st) == 0) {
        oldest.dev = st.st_dev;
        oldest.ino = st.st_ino;
    } else {
        oldest.dev = 0;
        oldest.ino = 0;
    }
    ::close(oldest.fd);
    oldest.fd = -1;
    ++firstOpen_;
}

// Leaves the innermost folder. False when its parent cannot be found again, which ends the walk.
bool FolderWalk::popFolder() {
    Frame done = frames_.back();
    frames_.pop_back();
    names_.resize(done.namesBegin);
    if (frames_.empty()) {
        ::close(done.fd);
        return true;
    }
    Frame& parent = frames_.back();
    if (parent.fd < 0) {
        // The parent was closed to spare descriptors: reopen it from its child, and make sure it
        // is the same folder (the tree may have been moved meanwhile).
        int fd = ::openat(done.fd, "..", walkFolderFlags);
        struct stat st;
        bool same = fd >= 0 && ::fstat(fd, &st) == 0 && parent.ino != 0 && st.st_dev == parent.dev &&
                    st.st_ino == parent.ino;
        if (!same) {
            if (fd >= 0) ::close(fd);
            ::close(done.fd);
            onError(ESTALE);
            frames_.clear();
            firstOpen_ = 0;
            return false;
        }
        parent.fd = fd;
        // Frames below the reopened parent stay closed, so it is now the oldest open frame.
        firstOpen_ = frames_.size() - 1;
    }
    ::close(done.fd);
    onFolderDone(parent.fd, names_.data() + done.ownName);
    return true;
}

} // namespace platform
