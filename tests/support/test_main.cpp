// The main of the test programs that need no Qt application object.
#include <gtest/gtest.h>

#include "support/throwaway_home.h"

int main(int argc, char** argv) {
    ThrowAwayHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
