#pragma once
// Delayed work on the GUI thread. Models take a Scheduler so tests can drive delays on a
// virtual clock instead of waiting for them.
#include <QObject>
#include <chrono>
#include <functional>

class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Runs `work` on the GUI thread after `delay`, unless `context` is gone by then.
    virtual void after(QObject* context, std::chrono::milliseconds delay, std::function<void()> work) = 0;
    // The time on this scheduler's clock, from an arbitrary start; it never goes back. Work runs
    // late on a loaded machine: what must keep to its duration reads the time that really passed.
    virtual std::chrono::milliseconds now() const = 0;
    // The real one, on Qt timers.
    static Scheduler& system();
};
