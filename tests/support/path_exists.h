#pragma once
// Whether anything is at `path`: a file, a folder, or a link whether or not its target exists.
#include <string>
#include <sys/stat.h>

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}
