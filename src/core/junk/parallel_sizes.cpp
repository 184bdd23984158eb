#include "core/junk/parallel_sizes.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "core/files/fs.h"

namespace junk {

namespace {
// Walks are metadata-bound: a handful of threads keeps the disk busy without crowding the machine
// (each walk also holds a few descriptors).
constexpr unsigned defaultThreadCap = 4;

FS::Measured measure(const std::string& path) {
    try {
        return FS::measure(path);
    } catch (...) {  // out of memory in one walk: that item is simply not offered
        return {};
    }
}
} // namespace

std::vector<FS::Measured> measureAll(const std::vector<std::string>& paths, unsigned maxThreads) {
    std::vector<FS::Measured> measured(paths.size());
    if (maxThreads == 0) maxThreads = std::clamp(std::thread::hardware_concurrency(), 1u, defaultThreadCap);
    const std::size_t threads = std::min<std::size_t>(maxThreads, paths.size());
    if (threads <= 1) {
        for (std::size_t i = 0; i < paths.size(); ++i) measured[i] = measure(paths[i]);
        return measured;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) measured[i] = measure(paths[i]);
    };
    {
        std::vector<std::jthread> pool;
        pool.reserve(threads - 1);
        try {
            for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones running (and this one) share the work.
        }
        work();
    }  // every helper has joined here, before `measured` is handed back
    return measured;
}

} // namespace junk
