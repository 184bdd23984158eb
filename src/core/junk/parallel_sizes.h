#pragma once
// Measures many items at once on a few threads; results come back in the order asked.
#include <string>
#include <vector>

#include "core/files/measured.h"

namespace junk {
// FS::measure of each path, in the same order; at most `maxThreads` walks run together.
std::vector<FS::Measured> measureAll(const std::vector<std::string>& paths, unsigned maxThreads = 0);
}
