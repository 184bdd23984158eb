#pragma once
// What a digest asks of an open file: its status, where its data lies, its bytes, and the file
// system it lies on. The system answers for a descriptor; tests answer as file systems this
// machine has no safe copy of would (one that tells no holes apart and claims far more length
// than it stores, say).
#include <cstddef>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

namespace finders {

class FileReads {
public:
    virtual ~FileReads() = default;
    // As fstat(2), lseek(2), read(2) and fstatvfs(3) on the open file: -1 with errno set on failure.
    virtual int status(struct stat& st) const = 0;
    virtual off_t seek(off_t offset, int whence) const = 0;
    virtual ssize_t read(unsigned char* into, std::size_t count) const = 0;
    virtual int fileSystem(struct statvfs& st) const = 0;
};

// The system's answers for the open descriptor `fd`.
class DescriptorReads final : public FileReads {
public:
    explicit DescriptorReads(int fd) : fd_(fd) {}
    int status(struct stat& st) const override { return ::fstat(fd_, &st); }
    off_t seek(off_t offset, int whence) const override { return ::lseek(fd_, offset, whence); }
    ssize_t read(unsigned char* into, std::size_t count) const override { return ::read(fd_, into, count); }
    int fileSystem(struct statvfs& st) const override { return ::fstatvfs(fd_, &st); }

private:
    int fd_;
};

} // namespace finders
