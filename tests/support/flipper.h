#pragma once
// Swaps two entries again and again (renameat2 RENAME_EXCHANGE) on a thread of its own until it
// is stopped, to race whatever acts on either name meanwhile.
#include <atomic>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <thread>

class Flipper {
public:
    Flipper(std::string a, std::string b)
        : a_(std::move(a)), b_(std::move(b)), thread_([this] {
              while (!stop_) {
                  if (::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE) == 0)
                      swapped_ = !swapped_;
                  else
                      failed_ = true;
              }
          }) {}
    ~Flipper() { stopAndRestore(); }
    Flipper(const Flipper&) = delete;
    Flipper& operator=(const Flipper&) = delete;

    // Stops, and leaves the entries where they were at the start (as far as both are still there).
    void stopAndRestore() {
        if (!thread_.joinable()) return;
        stop_ = true;
        thread_.join();
        if (swapped_) ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE);
    }
    // Whether a swap failed: one of the entries was missing at some moment.
    bool failed() const { return failed_; }

private:
    std::string a_, b_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    bool swapped_ = false;  // written by the thread only, read once it has ended
    std::thread thread_;
};
