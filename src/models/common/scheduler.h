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
    // The real one, on Qt timers.
    static Scheduler& system();
};
