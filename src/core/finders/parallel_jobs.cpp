/*
 * Hands out job indices from one atomic counter to up to workerCount() threads, while the calling
 * thread polls every 20 ms and reports how many jobs have started.
 */
#include "core/finders/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/finders/folder_walk.h"

namespace finders {

namespace {
// Large enough for efficient reads, small enough to keep the pool's memory low.
constexpr std::size_t scratchSize = 128 * 1024;
}

void runJobs(std::size_t count, const std::function<void(std::size_t, std::span<unsigned char>)>& job,
             const std::function<void(std::size_t)>& watch) {
    // With no jobs, watch is still called once, with 0.
    if (count == 0) { if (watch) watch(0); return; }
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    // Never starts more threads than there are jobs.
    unsigned running = static_cast<unsigned>(std::min<std::size_t>(workerCount(), count));
    std::vector<std::thread> workers;
    for (unsigned t = running; t > 0; --t)
        workers.emplace_back([&] {
            std::unique_ptr<unsigned char[]> scratch(new unsigned char[scratchSize]);
            // fetch_add gives each index to exactly one thread. Each thread reuses one 128 KiB
            // scratch buffer for all of its jobs.
            for (std::size_t i; (i = next.fetch_add(1)) < count;) job(i, {scratch.get(), scratchSize});
            std::lock_guard lock(mutex);
            // Decremented under the lock, so the watching thread's predicate sees a consistent
            // count.
            if (--running == 0) allDone.notify_all();
        });
    for (bool done = false; !done;) {
        {
            std::unique_lock lock(mutex);
            done = allDone.wait_for(lock, std::chrono::milliseconds(20), [&] { return running == 0; });
        }
        // `next` overshoots count once the threads run out of work, so the value is clamped. For
        // example, with 10 jobs and 4 threads, `next` can reach 14.
        if (watch && !done) watch(std::min(next.load(), count));
    }
    for (auto& w : workers) w.join();
    if (watch) watch(count);
}

} // namespace finders
