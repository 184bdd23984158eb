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

// Sets or removes an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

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
