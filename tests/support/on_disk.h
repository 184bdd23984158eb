#pragma once
// What an item takes on disk (its allocated blocks), read independently of the code under test;
// -1 when nothing can be read at `path`. A link counts as itself.
#include <cstdint>
#include <string>
#include <sys/stat.h>

inline std::int64_t onDisk(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? std::int64_t(st.st_blocks) * 512 : -1;
}
