#pragma once
// Measures many items at once on a few threads; results come back in the order asked.
#include <cstdint>
#include <string>
#include <vector>

namespace junk {
// FS::size of each path, in the same order; at most `maxThreads` walks run together.
std::vector<std::int64_t> sizesOf(const std::vector<std::string>& paths, unsigned maxThreads = 0);
}
