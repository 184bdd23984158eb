/*
 * Runs jobs on one process-wide thread pool that is never destroyed and hands their results back
 * through queued calls on the application object, checked against a QPointer; a shared stop source
 * tells long jobs the program is quitting.
 */
#include "models/common/background.h"

#include <QThread>
#include <QThreadPool>
#include <cstdlib>

namespace {

QThreadPool& pool() {
    static QThreadPool* instance = [] {
        auto* p = new QThreadPool;  // never destroyed: jobs may outlive static destruction
        p->setMaxThreadCount(qMax(4, QThread::idealThreadCount()));
        return p;
    }();
    return *instance;
}

std::stop_source& quitSource() {
    static std::stop_source source;
    return source;
}

} // namespace

namespace Background {

void start(JobPriority priority, std::function<void()> work) {
    const bool user = priority == JobPriority::UserInitiated;
    pool().start([user, work = std::move(work)] {
        QThread::currentThread()->setPriority(user ? QThread::NormalPriority : QThread::LowPriority);
        work();
    }, user ? 1 : 0);
}

void deliver(QPointer<QObject> context, std::function<void()> done) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(app, [context, done = std::move(done)] {
        if (context) done();
    }, Qt::QueuedConnection);
}

std::stop_token quitting() { return quitSource().get_token(); }

void shutdown(int exitStatus, int graceMs) {
    quitSource().request_stop();
    // Queued jobs that have not started are dropped; only running ones are waited for.
    pool().clear();
    if (!pool().waitForDone(graceMs)) std::_Exit(exitStatus);
}

void waitForIdle() { pool().waitForDone(); }

} // namespace Background
