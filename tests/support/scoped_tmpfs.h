#pragma once
// A small tmpfs mounted on a folder for one test: a volume of its own, which can be filled up.
// Mounting needs root; where it cannot be done, `mounted()` is false and the test is skipped.
#include <cstddef>
#include <string>

class ScopedTmpfs {
public:
    // Mounts a tmpfs of `bytes` bytes on the existing folder `folder`.
    ScopedTmpfs(std::string folder, std::size_t bytes);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& folder() const { return folder_; }
    // Writes one file that takes whatever room is left.
    void fill() const;

private:
    std::string folder_;
    bool mounted_ = false;
};
