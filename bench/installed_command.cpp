// tessora-bench installed [--root DIR]: the installed applications as a JSON list, read from
// DIR/Applications (default /Applications) and the current home's Applications folder.
#include <cstdio>

#include "bench_command.h"
#include "core/apps/app_inventory.h"
#include "json_writer.h"

namespace {

// An absent string becomes the JSON literal null rather than a quoted empty string.
std::string optionalText(const std::optional<std::string>& text) { return text ? json::quote(*text) : "null"; }

int run(const std::vector<std::string>& args) {
    SystemRoots roots = SystemRoots::current();
    // Only the system root is replaced; the home stays the current one. Any other argument shape,
    // such as "--root" alone or three arguments, gets the usage message with exit code 2.
    if (args.size() == 2 && args[0] == "--root") roots.systemRoot = args[1];
    else if (!args.empty()) {
        std::fprintf(stderr, "usage: tessora-bench installed [--root DIR]\n");
        return 2;
    }
    std::vector<InstalledApp> apps = AppInventory::listApps(roots);
    std::printf("[");
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const InstalledApp& app = apps[i];
        // Objects are comma-separated after the first. Size is cast to long long to match %lld.
        std::printf("%s\n  {\"url\": %s, \"name\": %s, \"bundleID\": %s, \"version\": %s, \"size\": %lld}",
                    i ? "," : "", json::quote(app.url).c_str(), json::quote(app.name).c_str(),
                    optionalText(app.bundleID).c_str(), optionalText(app.version).c_str(), (long long)app.size);
    }
    // An empty list prints "[]". Otherwise "]" goes on its own line.
    std::printf("%s]\n", apps.empty() ? "" : "\n");
    return 0;
}

BenchCommand command("installed", "installed [--root DIR]", run);

} // namespace
