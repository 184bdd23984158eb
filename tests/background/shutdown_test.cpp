#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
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

TEST(BackgroundShutdown, AsksRunningJobsToStopFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> sawStop = false;
            EXPECT_FALSE(Background::quitting().stop_requested());
            Background::start(JobPriority::UserInitiated, [&sawStop] {
                // Half a minute at most: a job never told to stop fails the test instead of hanging it.
                for (int i = 0; i < 30'000 && !sawStop; ++i) {
                    sawStop = Background::quitting().stop_requested();
                    std::this_thread::sleep_for(1ms);
                }
            });
            Background::shutdown(3, 60'000);
            std::exit(sawStop ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(BackgroundShutdown, TheProgramItEndsWorkedInTheHomeOfTheProgramThatStartedIt) {
    // The child of this death test runs the program's main anew and ends through std::_Exit,
    // before any cleanup: a home of its own would stay behind in the temporary folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string home = std::getenv("HOME");
    EXPECT_EXIT(
        {
            std::cerr << "home=" << std::getenv("HOME") << ";" << std::flush;
            Background::start(JobPriority::UserInitiated, [] { std::this_thread::sleep_for(30s); });
            Background::shutdown(3, 50);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), ::testing::HasSubstr("home=" + home + ";"));
}
