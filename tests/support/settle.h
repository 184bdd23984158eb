#pragma once
// Runs the models' background jobs to the end in a test.
#include <QCoreApplication>

#include "models/common/background.h"

// Lets every background job finish and hands its result over on this thread; `rounds` times over
// where results start further jobs.
inline void settle(int rounds = 1) {
    for (int round = 0; round < rounds; ++round) {
        Background::waitForIdle();
        QCoreApplication::processEvents();
    }
}
