#pragma once
// A scheduler on a virtual clock: delayed work runs only when the test advances time.
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "models/common/scheduler.h"

class VirtualScheduler final : public Scheduler {
public:
    void after(QObject* context, std::chrono::milliseconds delay, std::function<void()> work) override {
        pending_.push_back({now_ + delay + lateBy_, sequence_++, QPointer<QObject>(context), std::move(work)});
    }

    // Work asked from now on runs this much later than asked, as on a loaded machine.
    void runLate(std::chrono::milliseconds by) { lateBy_ = by; }

    // Moves the clock forward, running due work in time order (work may schedule more).
    void advance(std::chrono::milliseconds by) {
        const auto target = now_ + by;
        for (;;) {
            auto next = std::min_element(pending_.begin(), pending_.end(), [](const Task& a, const Task& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (next == pending_.end() || next->due > target) break;
            Task task = std::move(*next);
            pending_.erase(next);
            now_ = task.due;
            if (task.context) task.work();
        }
        now_ = target;
    }

    std::chrono::milliseconds now() const override { return now_; }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Task {
        std::chrono::milliseconds due;
        long order;
        QPointer<QObject> context;
        std::function<void()> work;
    };
    std::vector<Task> pending_;
    std::chrono::milliseconds now_ {0};
    std::chrono::milliseconds lateBy_ {0};
    long sequence_ = 0;
};
