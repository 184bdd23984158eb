/*
 * Starts a program with posix_spawn and waits for it to end, with standard input and error on
 * /dev/null and standard output sent either to /dev/null or to a pipe. When output is captured,
 * the parent closes the pipe's write end, reads the read end until end of file, and only then
 * reaps the child. A failure to create the pipe or to spawn returns the result with started still
 * false.
 */
#include "platform/program_runner.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

ProgramResult runProgram(const std::string& path, const std::vector<std::string>& arguments,
                         bool captureOutput) {
    ProgramResult result;
    int pipeFds[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action still gives it the write
    // end as descriptor 1, without the flag.
    if (captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    // argv[0] is the path itself; the pointers borrow the caller's strings, which outlive the
    // spawn.
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawn rather than posix_spawnp: the path is used as given, with no PATH search; the
    // child inherits the environment.
    int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop below would never see end of file.
    if (captureOutput) ::close(pipeFds[1]);
    if (rc != 0) {
        if (captureOutput) ::close(pipeFds[0]);
        return result;
    }

    // Read to the end first, then reap: the order the process lister's callers rely on.
    if (captureOutput) {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n > 0) { result.output.append(buffer, size_t(n)); continue; }
            // n == 0 is end of file; any other error ends the reading with what was gathered so
            // far.
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        ::close(pipeFds[0]);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    result.started = true;  // glibc's posix_spawn reports a failed exec through its return code
    // For example, exit(3) gives 3, and death by a signal gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace platform
