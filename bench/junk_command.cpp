// tessora-bench junk [ID...]: the junk categories of the current home as JSON, in result order.
#include <cstdio>

#include "bench_command.h"
#include "core/junk/cache_scanner.h"
#include "json_writer.h"

namespace {

int run(const std::vector<std::string>& args) {
    std::optional<std::set<std::string>> only;
    // With no IDs, `only` stays empty. With IDs, duplicates collapse in the set.
    if (!args.empty()) only = std::set<std::string>(args.begin(), args.end());
    std::string out = "[";
    bool firstCategory = true;
    for (const CleanCategory& category : CacheScanner::scan(only)) {
        // The first category opens on a new line and later ones are preceded by ",\n", so no
        // trailing comma appears.
        out += firstCategory ? "\n" : ",\n";
        firstCategory = false;
        out += "{\"id\":" + json::quote(category.id) + ",\"selected\":" + (category.selected ? "true" : "false") +
               ",\"permanent\":" + (category.permanent ? "true" : "false") + ",\"items\":[";
        for (std::size_t i = 0; i < category.items.size(); ++i) {
            // Items are indented two spaces, and commas go only between items.
            out += i ? ",\n  " : "\n  ";
            out += "{\"path\":" + json::quote(category.items[i].url) +
                   ",\"size\":" + std::to_string(category.items[i].size) + "}";
        }
        out += "]}";
    }
    // With no categories the output is "[\n]\n".
    out += "\n]\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

BenchCommand command("junk", "junk [ID...]", run);

} // namespace
