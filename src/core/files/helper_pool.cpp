#include "core/files/helper_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace HelperPool {

namespace {

struct Job {
    const std::function<void(std::size_t)>* work;
    std::size_t count;
    std::atomic<std::size_t> next{0};
    int helpers = 0;  // helpers inside this job; guarded by the pool's lock

    bool exhausted() const { return next.load(std::memory_order_relaxed) >= count; }
    void drain() {
        for (std::size_t i = next++; i < count; i = next++) (*work)(i);
    }
};

class Pool {
public:
    Pool() {
        // Folder walks are bound by metadata reads, which scale with cores up to a point.
        const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
        for (unsigned i = 0; i < helpers; ++i) {
            try {
                std::thread(&Pool::serve, this).detach();
                ++threads_;
            } catch (const std::system_error&) {
                break;  // fewer helpers is fine: callers do the work themselves
            }
        }
    }

    void forEach(std::size_t count, const std::function<void(std::size_t)>& work) {
        if (count == 0) return;
        Job job{&work, count};
        if (count > 1 && threads_ > 0) {
            {
                std::lock_guard lock(mutex_);
                jobs_.push_back(&job);
            }
            wake_.notify_all();
        }
        job.drain();
        std::unique_lock lock(mutex_);
        std::erase(jobs_, &job);
        finished_.wait(lock, [&] { return job.helpers == 0; });
    }

private:
    // Helpers live as long as the process; they only ever wait on the lock or work on a job.
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            std::erase_if(jobs_, [](const Job* job) { return job->exhausted(); });
            if (jobs_.empty()) {
                wake_.wait(lock);
                continue;
            }
            Job* job = jobs_.front();
            ++job->helpers;
            lock.unlock();
            job->drain();
            lock.lock();
            if (--job->helpers == 0) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job*> jobs_;
    unsigned threads_ = 0;
};

Pool& pool() {
    // Never destroyed: detached helpers may still be waiting on it while the process exits.
    static Pool* shared = new Pool;
    return *shared;
}

} // namespace

void forEach(std::size_t count, const std::function<void(std::size_t)>& work) { pool().forEach(count, work); }

} // namespace HelperPool
