#pragma once
// Runs a check that might never end on faulty code: a hang becomes a failure instead of a stuck
// test program. Not a measure of speed: the bound is far above what the check should need.
#include <functional>

// Runs `check` in a child process, which is killed when it is still running after
// `seconds`; returns what the check returned, false when it was killed or crashed.
bool holdsBeforeTheWatchdog(unsigned seconds, const std::function<bool()>& check);
