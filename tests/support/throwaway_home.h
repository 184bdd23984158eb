#pragma once
// A home of its own for a whole test program: HOME and the XDG data, configuration and cache
// folders point into a temporary folder, removed with everything in it when the program ends.
// Set up by the program's main, so it holds also when the program is run by hand or its test
// list is read outside the test environment: no test can reach the real home, Trash or settings.
// A program that a test program starts and that runs this main anew (the child of a death test)
// works in its parent's home instead: it may end through std::_Exit, before any cleanup, and its
// parent outlives it and removes the home.
#include <optional>
#include <string>

#include "support/temp_tree.h"

class ThrowAwayHome {
public:
    ThrowAwayHome();
    const std::string& root() const { return root_; }

private:
    std::optional<TempTree> tree_;  // none in a program that works in its parent's home
    std::string root_;
};
