// tessora-bench startup [--root DIR]: the launchd jobs of the current home and of a system root.
#include <cstdio>

#include "bench_command.h"
#include "core/launchd/launch_inventory.h"
#include "json_writer.h"

namespace {

int run(const std::vector<std::string>& args) {
    SystemRoots roots = SystemRoots::current();
    // "--root DIR" may appear more than once, and the last DIR wins. A trailing "--root" with no
    // DIR, or any other word, gives the usage message with exit code 2.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--root" && i + 1 < args.size()) {
            roots.systemRoot = args[++i];
        } else {
            std::fprintf(stderr, "usage: tessora-bench startup [--root DIR]\n");
            return 2;
        }
    }
    auto items = LaunchInventory::list(roots);
    std::string out = "{\"items\":[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LaunchItem& item = items[i];
        out += i ? ",\n" : "\n";
        out += "{\"url\":" + json::quote(item.url) + ",\"label\":" + json::quote(item.label) +
               ",\"program\":" + json::quote(item.program) + ",\"runAtLoad\":" + (item.runAtLoad ? "true" : "false") +
               ",\"scope\":" + json::quote(std::string(LaunchItem::rawValue(item.scope))) +
               ",\"displayName\":" + json::quote(item.displayName()) + "}";
    }
    // An empty list gives "{\"items\":[\n]}".
    out += "\n]}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

BenchCommand command("startup", "startup [--root DIR]", run);

} // namespace
