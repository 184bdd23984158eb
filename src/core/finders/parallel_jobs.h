#pragma once
// Runs independent jobs on the bounded pool of workers while the calling thread watches.
#include <cstddef>
#include <functional>
#include <span>

namespace finders {

// Calls job(i, scratch) for every i in [0, count), spread over up to workerCount() threads, each
// with its own scratch buffer. Meanwhile the calling thread calls watch(claimed) now and then
// with how many jobs have been started, and once more with `count` when all are done.
void runJobs(std::size_t count, const std::function<void(std::size_t, std::span<unsigned char>)>& job,
             const std::function<void(std::size_t)>& watch);

} // namespace finders
