#pragma once
// Small helpers for the finder tests: file contents, dates, sizes and very deep trees.
#include <cstdint>
#include <string>
#include <vector>

#include "core/finders/duplicate_group.h"
#include "core/finders/file_entry.h"

namespace fixtures {

// Deterministic pseudo-random bytes.
std::string randomBytes(std::size_t count, unsigned seed);
// Sets a file's modification time (seconds since the epoch), without following links.
void setModified(const std::string& path, std::int64_t seconds);
// Allocated size as the walk measures it (blocks × 512).
std::int64_t allocatedSize(const std::string& path);

std::vector<std::string> urls(const std::vector<FileEntry>& entries);
std::vector<std::vector<std::string>> paths(const std::vector<DuplicateGroup>& groups);

// A chain of `depth` folders named "d" below `root`, far deeper than PATH_MAX allows to name
// in one path; `leaf` is written in the deepest one. Returns the deepest folder's path.
std::string makeDeepChain(const std::string& root, int depth, const std::string& leafName,
                          const std::string& leafContent);
// Removes such a chain without ever opening a path longer than one name.
void removeDeepChain(const std::string& root);

} // namespace fixtures
