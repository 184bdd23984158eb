// tessora-bench dupes PATH MINBYTES: the duplicate groups in result order, one path per line and a
// blank line after each group; the files left out, with why, on standard error.
#include <cstdio>
#include <string>

#include "bench_args.h"
#include "bench_command.h"
#include "core/finders/duplicate_finder.h"

namespace {

int run(const std::vector<std::string>& args) {
    const auto minSize = args.size() == 2 ? parseByteCount(args[1]) : std::nullopt;
    if (!minSize) {
        std::fprintf(stderr, "usage: tessora-bench dupes PATH MINBYTES\n");
        return 2;
    }
    std::string out;
    auto leftOut = [](const DuplicateFinder::LeftOut& file) {
        std::fprintf(stderr, "left out: %s : %s\n", file.path.c_str(), file.reason.c_str());
    };
    for (const DuplicateGroup& group : DuplicateFinder::scan(args[0], *minSize, {}, SystemRoots::current(), {}, leftOut)) {
        for (const FileEntry& entry : group.files) {
            out += entry.url;
            out += '\n';
        }
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

BenchCommand command("dupes", "dupes PATH MINBYTES", run);

} // namespace
