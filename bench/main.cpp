// tessora-bench: runs one engine from the command line. The result goes to standard output,
// the elapsed time to standard error.
#include <chrono>
#include <cstdio>
#include <map>

#include "bench_command.h"

namespace {
std::map<std::string, BenchCommand*>& registry() {
    // The map is a function-local static, so it is built on first use. The BenchCommand objects in
    // other files can therefore register during static initialization, whatever order the files
    // are initialized in.
    static std::map<std::string, BenchCommand*> commands;
    return commands;
}
}

BenchCommand::BenchCommand(std::string word_, std::string usage_, Run run_)
    : word(std::move(word_)), usage(std::move(usage_)), run(std::move(run_)) {
    // A second command with the same word replaces the first in the map.
    registry()[word] = this;
}

int main(int argc, char** argv) {
    if (argc < 2 || !registry().count(argv[1])) {
        std::fprintf(stderr, "usage: tessora-bench COMMAND [ARGS]\n");
        // The usages are listed in the map's order, sorted by command word.
        for (const auto& [word, command] : registry()) std::fprintf(stderr, "  %s\n", command->usage.c_str());
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    auto started = std::chrono::steady_clock::now();
    int rc = registry()[argv[1]]->run(args);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    // Standard output is flushed first, so the result comes before the elapsed line when both
    // streams go to one place. The time covers only run.
    std::fflush(stdout);
    std::fprintf(stderr, "elapsed %.3f s\n", elapsed.count());
    return rc;
}
