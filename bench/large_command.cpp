// tessora-bench large PATH MINBYTES: the large-file scan, one line per file: size, a tab, the path.
#include <charconv>
#include <cstdio>
#include <string>

#include "bench_command.h"
#include "core/finders/large_file_scanner.h"

namespace {

int run(const std::vector<std::string>& args) {
    std::int64_t minSize = 0;
    const std::string& limit = args.size() == 2 ? args[1] : std::string();
    auto parsed = std::from_chars(limit.data(), limit.data() + limit.size(), minSize);
    if (args.size() != 2 || parsed.ec != std::errc() || parsed.ptr != limit.data() + limit.size()) {
        std::fprintf(stderr, "usage: tessora-bench large PATH MINBYTES\n");
        return 2;
    }
    std::string out;
    for (const FileEntry& entry : LargeFileScanner::scan(args[0], minSize)) {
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
