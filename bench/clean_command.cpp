// tessora-bench clean ID...: scans the named junk categories of the current home and cleans them
// all; prints the report's summary, then one line per failed item.
#include <cstdio>

#include "bench_command.h"
#include "core/junk/cache_scanner.h"

namespace {

// One error per line: a line break inside a file name must not split it.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

int run(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: tessora-bench clean ID...\n");
        return 2;
    }
    std::vector<CleanCategory> categories = CacheScanner::scan(std::set<std::string>(args.begin(), args.end()));
    for (CleanCategory& category : categories) category.selected = true;
    CleanReport report = CacheScanner::clean(categories);
    std::printf("%s\n", report.summary().c_str());
    for (const std::string& error : report.errors) std::printf("%s\n", oneLine(error).c_str());
    return report.errors.empty() ? 0 : 1;
}

BenchCommand command("clean", "clean ID...", run);

} // namespace
