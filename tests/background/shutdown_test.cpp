#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "models/common/background.h"

using namespace std::chrono_literals;

TEST(BackgroundShutdown, WaitsForJobsThatEndWithinTheGrace) {
    std::atomic<bool> ran = false;
    Background::start(JobPriority::Utility, [&ran] {
        std::this_thread::sleep_for(20ms);
        ran = true;
    });
    Background::shutdown(3, 5000);
    EXPECT_TRUE(ran);
}

TEST(BackgroundShutdown, EndsAtOnceWithTheProgramsStatusWhenAJobOutlivesTheGrace) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Background::start(JobPriority::UserInitiated, [] { std::this_thread::sleep_for(30s); });
            Background::shutdown(3, 50);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}
