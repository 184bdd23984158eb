// tessora-bench large PATH MINBYTES: the large-file scan, one line per file: size, a tab, the path.
#include <cstdio>
#include <string>

#include "bench_args.h"
#include "bench_command.h"
#include "core/finders/large_file_scanner.h"

namespace {

int run(const std::vector<std::string>& args) {
    const auto minSize = args.size() == 2 ? parseByteCount(args[1]) : std::nullopt;
    if (!minSize) {
        std::fprintf(stderr, "usage: tessora-bench large PATH MINBYTES\n");
        return 2;
    }
    std::string out;
    for (const FileEntry& entry : LargeFileScanner::scan(args[0], *minSize)) {
        out += std::to_string(entry.size);
        out += '\t';
        out += entry.url;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

BenchCommand command("large", "large PATH MINBYTES", run);

} // namespace
