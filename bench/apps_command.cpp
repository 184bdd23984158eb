// tessora-bench apps LIMIT: the LIMIT applications using the most memory, as a JSON list.
#include <charconv>
#include <cstdio>

#include "bench_command.h"
#include "core/sampling/proc_list.h"
#include "json_writer.h"

namespace {

// to_chars writes the shortest text that reads back as the same double, and 32 bytes hold any such
// text. If it still fails, "0" is printed so the surrounding JSON keeps its shape.
std::string number(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// Builds a JSON array, so pids {12, 40} give "[12, 40]" and an empty vector gives "[]".
std::string pidList(const std::vector<std::int32_t>& pids) {
    std::string out = "[";
    for (std::size_t i = 0; i < pids.size(); ++i) out += (i ? ", " : "") + std::to_string(pids[i]);
    return out + "]";
}

int run(const std::vector<std::string>& args) {
    // The value -1 marks "no usable limit". It stays -1 for zero or several arguments, and is
    // reset when parsing fails or leaves trailing text ("5x" stops at 'x'). All these cases, and a
    // negative number, end in the usage message with exit code 2. A limit of 0 is passed on.
    int limit = -1;
    if (args.size() == 1) {
        const std::string& text = args[0];
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (error != std::errc() || end != text.data() + text.size()) limit = -1;
    }
    if (limit < 0) {
        std::fprintf(stderr, "usage: tessora-bench apps LIMIT\n");
        return 2;
    }
    std::vector<AppUsage> apps = ProcList::apps(limit);
    std::printf("[");
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const AppUsage& app = apps[i];
        // A comma goes before every object but the first. appPath is written as the literal null
        // when it is absent, and rss is cast to match %llu.
        std::printf("%s\n  {\"id\": %s, \"name\": %s, \"appPath\": %s, \"rss\": %llu, \"cpu\": %s, \"pids\": %s, "
                    "\"isMine\": %s}",
                    i ? "," : "", json::quote(app.id).c_str(), json::quote(app.name).c_str(),
                    app.appPath ? json::quote(*app.appPath).c_str() : "null", (unsigned long long)app.rss,
                    number(app.cpu).c_str(), pidList(app.pids).c_str(), app.isMine ? "true" : "false");
    }
    // An empty result prints "[]". Otherwise the closing bracket gets its own line.
    std::printf("%s]\n", apps.empty() ? "" : "\n");
    return 0;
}

BenchCommand command("apps", "apps LIMIT", run);

} // namespace
