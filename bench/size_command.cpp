// tessora-bench size PATH: the on-disk size of a file or folder tree, in bytes.
#include <cstdio>

#include "bench_command.h"
#include "core/files/fs.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tessora-bench size PATH\n");
        return 2;
    }
    std::printf("%lld\n", static_cast<long long>(FS::size(args[0])));
    return 0;
}

BenchCommand command("size", "size PATH", run);

} // namespace
