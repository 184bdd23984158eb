/*
 * Implements Scheduler with Qt single-shot timers tied to the context object and a steady clock,
 * handing out one shared instance from Scheduler::system.
 */
#include "models/common/scheduler.h"

#include <QTimer>

namespace {

class TimerScheduler final : public Scheduler {
public:
    void after(QObject* context, std::chrono::milliseconds delay, std::function<void()> work) override {
        QTimer::singleShot(delay, context, std::move(work));
    }
    std::chrono::milliseconds now() const override {
        // steady_clock never goes back, as now() promises.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace

Scheduler& Scheduler::system() {
    static TimerScheduler instance;
    return instance;
}
