#pragma once
// Runs a program with an exact argument vector (no shell), standard input and error on /dev/null.
#include <string>
#include <vector>

namespace platform {

struct ProgramResult {
    bool started = false;   // false when the program could not be started
    int exitStatus = -1;    // the exit code; -1 when it did not exit normally
    std::string output;     // everything written to standard output (when captured)
};

// Blocks until the program exits. `arguments` excludes the program itself (argv[0] is `path`).
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& arguments,
                         bool captureOutput);

} // namespace platform
