#include "models/common/scheduler.h"

#include <QTimer>

namespace {

class TimerScheduler final : public Scheduler {
public:
    void after(QObject* context, std::chrono::milliseconds delay, std::function<void()> work) override {
        QTimer::singleShot(delay, context, std::move(work));
    }
};

} // namespace

Scheduler& Scheduler::system() {
    static TimerScheduler instance;
    return instance;
}
