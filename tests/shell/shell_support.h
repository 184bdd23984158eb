#pragma once
// Small helpers shared by the shell's tests.
#include <QCoreApplication>
#include <QVariant>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "models/common/notifier.h"
#include "models/common/settings.h"
#include "support/scoped_env.h"

// Lets queued deliveries (notifications, queued calls) run.
inline void deliverQueued() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Records the objects of the "TessoraSelectModule" posts.
class SelectRecorder {
public:
    SelectRecorder() {
        QObject::connect(&Notifier::shared(), &Notifier::selectModule, &context_,
                         [this](const QVariant& object) { objects.push_back(object); });
    }
    std::vector<QVariant> objects;

private:
    QObject context_;
};

inline void clearSettings() { Settings::open()->clear(); }

#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "models/monitor/system_monitor.h"

// A monitor over fixed figures: nothing real is read.
inline std::unique_ptr<SystemMonitor> fakeMonitor(std::int64_t diskTotal, std::int64_t diskFree,
                                                   const std::string& home) {
    MonitorSources sources;
    sources.roots = [home] { return SystemRoots::forHome(home); };
    sources.diskSpace = [diskTotal, diskFree] { return FS::DiskSpace{diskTotal, diskFree}; };
    sources.memory = [] { return MemoryStats{}; };
    sources.cpuTicks = [] { return std::optional<CpuTicks>(); };
    sources.apps = [](int) { return std::vector<AppUsage>{}; };
    return std::make_unique<SystemMonitor>(sources);
}

// A left click in the middle of `widget`.
inline void click(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Lets deferred deletions happen.
inline void flushDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
