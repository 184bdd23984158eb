#pragma once
// A home of its own for a whole test program: HOME and the XDG data, configuration and cache
// folders point into a temporary folder, removed with everything in it when the program ends.
// Set up by the program's main, so it holds also when the program is run by hand or its test
// list is read outside the test environment: no test can reach the real home, Trash or settings.
#include <string>

#include "support/temp_tree.h"

class ThrowAwayHome {
public:
    ThrowAwayHome();
    const std::string& root() const { return tree_.root(); }

private:
    TempTree tree_;
};
