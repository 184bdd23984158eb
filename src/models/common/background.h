#pragma once
// Background jobs for the models. A job computes a value off the GUI thread from what it
// captured (never a pointer to a model); the value is handed to `done` on the GUI thread, and
// only while `context` still exists: a page closed mid-scan simply drops the result.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <stop_token>
#include <utility>

enum class JobPriority { UserInitiated, Utility };

namespace Background {

// Queues `work` on the shared pool at the given priority.
void start(JobPriority priority, std::function<void()> work);

// Runs `done` on the GUI thread if `context` is still alive.
void deliver(QPointer<QObject> context, std::function<void()> done);

template <typename Job, typename Done>
void run(QObject* context, JobPriority priority, Job job, Done done) {
    QPointer<QObject> guard(context);
    start(priority, [guard, job = std::move(job), done = std::move(done)]() mutable {
        auto value = job();
        deliver(guard, [done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); });
    });
}

// Asked to stop when the program quits: long jobs watch it and end early.
std::stop_token quitting();

// Call before the application object goes. Asks jobs to stop (quitting()) and waits for running
// jobs up to `graceMs`; when one is still running then, the process ends at once with
// `exitStatus` instead of hanging or tearing objects down under it.
void shutdown(int exitStatus, int graceMs = 1500);

// Waits until every queued and running job has finished (tests).
void waitForIdle();

} // namespace Background
