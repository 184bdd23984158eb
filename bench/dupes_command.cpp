// tessora-bench dupes PATH MINBYTES: the duplicate groups in result order, one path per line and a
// blank line after each group.
#include <charconv>
#include <cstdio>
#include <string>

#include "bench_command.h"
#include "core/finders/duplicate_finder.h"

namespace {

int run(const std::vector<std::string>& args) {
    std::int64_t minSize = 0;
    const std::string& limit = args.size() == 2 ? args[1] : std::string();
    auto parsed = std::from_chars(limit.data(), limit.data() + limit.size(), minSize);
    if (args.size() != 2 || parsed.ec != std::errc() || parsed.ptr != limit.data() + limit.size()) {
        std::fprintf(stderr, "usage: tessora-bench dupes PATH MINBYTES\n");
        return 2;
    }
    std::string out;
    for (const DuplicateGroup& group : DuplicateFinder::scan(args[0], minSize)) {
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
