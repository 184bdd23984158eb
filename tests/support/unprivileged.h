#pragma once
// Runs a check as an ordinary user. Tests run as root in CI, where permission bits do not stop
// reads; a forked child that drops to "nobody" sees a chmod 000 folder as really unreadable.
#include <functional>
#include <string>
#include <sys/types.h>

// Runs `check` in a child process without root rights and returns what it returned; when the
// process is not root, runs it directly. `tree` is handed over to the unprivileged user first.
bool runUnprivileged(const std::string& tree, const std::function<bool()>& check);

// The user `check` runs as: the one whose places the code it calls should judge (SystemRoots::uid).
uid_t unprivilegedUid();
