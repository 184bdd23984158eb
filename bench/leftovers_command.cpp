// tessora-bench leftovers APP_PATH: what the leftover search finds for that bundle under the
// current home, as a JSON list, largest first.
#include <cstdio>
#include <sys/stat.h>

#include "bench_command.h"
#include "core/apps/app_inventory.h"
#include "json_writer.h"

namespace {

int run(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tessora-bench leftovers APP_PATH\n");
        return 2;
    }
    struct stat st {};
    if (::stat(args[0].c_str(), &st) != 0) {
        std::fprintf(stderr, "no such application: %s\n", args[0].c_str());
        return 1;
    }
    std::vector<Leftover> found = AppInventory::leftovers(AppInventory::appAt(args[0]));
    std::printf("[");
    for (std::size_t i = 0; i < found.size(); ++i)
        std::printf("%s\n  {\"url\": %s, \"size\": %lld, \"selected\": %s}", i ? "," : "",
                    json::quote(found[i].url).c_str(), (long long)found[i].size, found[i].selected ? "true" : "false");
    std::printf("%s]\n", found.empty() ? "" : "\n");
    return 0;
}

BenchCommand command("leftovers", "leftovers APP_PATH", run);

} // namespace
