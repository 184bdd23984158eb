#include "support/throwaway_home.h"

#include <cstdlib>

ThrowAwayHome::ThrowAwayHome() {
    setenv("HOME", tree_.root().c_str(), 1);
    setenv("XDG_CONFIG_HOME", tree_.dir(".config").c_str(), 1);
    setenv("XDG_DATA_HOME", tree_.dir(".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", tree_.dir(".cache").c_str(), 1);
}
