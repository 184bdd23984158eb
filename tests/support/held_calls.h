#pragma once
// Calls held until the test lets them go, as a slow sampler on pool threads would be, counted as
// they start and while they run.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

class HeldCalls {
public:
    // Called by the held code: counts the call, then waits until release().
    void enter() {
        std::unique_lock hold(lock_);
        ++started_;
        mostAtOnce_ = std::max(mostAtOnce_, ++running_);
        changed_.notify_all();
        changed_.wait(hold, [this] { return released_; });
        --running_;
    }
    // Lets every call, held or to come, go on.
    void release() {
        std::lock_guard hold(lock_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits until `count` calls have started; false when they have not after a long while (the
    // code under test never made them).
    bool waitForStarted(int count) {
        std::unique_lock hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(30), [&] { return started_ >= count; });
    }
    int started() {
        std::lock_guard hold(lock_);
        return started_;
    }
    int mostAtOnce() {
        std::lock_guard hold(lock_);
        return mostAtOnce_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int started_ = 0;
    int running_ = 0;
    int mostAtOnce_ = 0;
    bool released_ = false;
};
