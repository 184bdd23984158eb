// tessora-bench memory: one memory snapshot as a JSON object of byte counts.
#include <cstdio>

#include "bench_command.h"
#include "core/sampling/memory_stats.h"

namespace {

int run(const std::vector<std::string>& args) {
    // This command takes no arguments; any argument gives exit code 2.
    if (!args.empty()) {
        std::fprintf(stderr, "usage: tessora-bench memory\n");
        return 2;
    }
    MemoryStats stats = MemoryStats::current();
    // Each field is cast to unsigned long long so it matches %llu.
    std::printf("{\"total\": %llu, \"app\": %llu, \"wired\": %llu, \"compressed\": %llu, \"cached\": %llu}\n",
                (unsigned long long)stats.total, (unsigned long long)stats.app, (unsigned long long)stats.wired,
                (unsigned long long)stats.compressed, (unsigned long long)stats.cached);
    return 0;
}

BenchCommand command("memory", "memory", run);

} // namespace
