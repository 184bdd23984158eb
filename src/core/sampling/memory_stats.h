#pragma once
// One snapshot of the machine's memory, in bytes. A value with every field 0 is what holders use
// before their first sample.
#include <cstdint>

#include "platform/system_roots.h"

struct MemoryStats {
    std::uint64_t total = 0;        // physical memory
    std::uint64_t app = 0;          // anonymous memory of the applications
    std::uint64_t wired = 0;        // memory that cannot be paged out
    std::uint64_t compressed = 0;   // memory holding compressed pages
    std::uint64_t cached = 0;       // file cache

    // Never fails: when the kernel's counters cannot be read, only `total` is set. Cheap enough
    // for the GUI thread; callable from any thread.
    static MemoryStats current(const SystemRoots& roots = SystemRoots::current());
};
