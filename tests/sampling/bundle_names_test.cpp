#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/sampling/bundle_names.h"
#include "core/sampling/proc_list.h"

namespace {

using platform::FileVersion;

// A process running `path`, whose file is at `version` (none: unknown, as from /bin/ps).
ProcInfo running(std::int32_t pid, const std::string& path, std::optional<FileVersion> version, std::uint64_t rss = 100) {
    ProcInfo p;
    p.pid = pid;
    p.user = "demo";
    p.rss = rss;
    p.path = path;
    p.name = path.substr(path.rfind('/') + 1);
    p.isExecutablePath = true;
    p.executable = version;
    return p;
}

// Names as a bundle's lists give them, the reads counted per bundle.
struct CountingReader {
    std::map<std::string, int> reads;
    BundleNames::Reader reader() {
        return [this](const std::string& bundle) {
            ++reads[bundle];
            return "Nom de " + bundle.substr(bundle.rfind('/') + 1);
        };
    }
};

const std::string editorBundle = "/Applications/Editor.app", playerBundle = "/Applications/Player.app";
const FileVersion editorBuild1 {1, 100, 1700000000, 5}, editorBuild2 {1, 100, 1700000000, 6}, helperBuild {1, 101, 7, 0},
    playerBuild {1, 200, 9, 0};

std::vector<std::string> namesOf(const std::vector<AppUsage>& apps) {
    std::vector<std::string> out;
    for (const AppUsage& app : apps) out.push_back(app.name);
    return out;
}

// Samples taken one after the other, each with the reads of each bundle it caused.
TEST(BundleNames, ReadsEachExecutableOncePerVersion) {
    struct Step {
        const char* label;
        std::vector<ProcInfo> processes;
        std::map<std::string, int> reads;   // added by this sample
    };
    const ProcInfo editor = running(10, editorBundle + "/Contents/MacOS/Editor", editorBuild1, 300);
    const ProcInfo helper = running(11, editorBundle + "/Contents/Helpers/Helper", helperBuild, 50);
    const ProcInfo player = running(20, playerBundle + "/Contents/MacOS/Player", playerBuild, 200);
    ProcInfo rebuilt = editor;
    rebuilt.executable = editorBuild2;
    ProcInfo unknown = player;
    unknown.executable = std::nullopt;
    const Step steps[] = {
        {"first sample", {editor, helper, player}, {{editorBundle, 1}, {playerBundle, 1}}},
        {"same processes", {editor, helper, player}, {}},
        {"new processes of the same files", {running(12, editor.path, editorBuild1, 300), player}, {}},
        {"the helper is the group's first", {helper, player}, {{editorBundle, 1}}},
        {"the editor's file changed", {rebuilt, player}, {{editorBundle, 1}}},
        {"the player's version unknown", {rebuilt, unknown}, {{playerBundle, 1}}},
        {"still unknown: read again", {rebuilt, unknown}, {{playerBundle, 1}}},
        {"the player gone", {rebuilt}, {}},
        {"the player back, forgotten meanwhile", {rebuilt, player}, {{playerBundle, 1}}},
    };
    CountingReader counting;
    BundleNames names(counting.reader());
    for (const Step& step : steps) {
        const std::map<std::string, int> before = counting.reads;
        names.keepOnly(step.processes);
        const std::vector<AppUsage> apps = ProcList::group(step.processes, "demo", 10, names);
        std::map<std::string, int> added;
        for (const auto& [bundle, count] : counting.reads)
            if (int more = count - (before.count(bundle) ? before.at(bundle) : 0)) added[bundle] = more;
        EXPECT_EQ(added, step.reads) << step.label;
        for (const AppUsage& app : apps)
            EXPECT_EQ(app.name, "Nom de " + app.appPath->substr(app.appPath->rfind('/') + 1)) << step.label;
    }
}

// The groups a sample leaves out are never named: the bundles read are bounded by the limit.
TEST(BundleNames, OnlyTheGroupsKeptAreNamed) {
    std::vector<ProcInfo> processes;
    for (int i = 0; i < 50; ++i) {
        const std::string bundle = "/Applications/App" + std::to_string(i) + ".app";
        processes.push_back(running(100 + i, bundle + "/Contents/MacOS/App", FileVersion {1, std::uint64_t(i), 0, 0},
                                    std::uint64_t(1000 + i)));
    }
    CountingReader counting;
    BundleNames names(counting.reader());
    const std::vector<AppUsage> apps = ProcList::group(processes, "demo", 3, names);
    EXPECT_EQ(namesOf(apps), (std::vector<std::string>{"Nom de App49.app", "Nom de App48.app", "Nom de App47.app"}));
    EXPECT_EQ(counting.reads.size(), 3u);
}

// Past its size, the table keeps no more names: a name is then read each time, and still right.
TEST(BundleNames, KeepsNoMoreThanItsSize) {
    std::vector<ProcInfo> processes;
    for (int i = 0; i < 20; ++i)
        processes.push_back(running(100 + i, "/Applications/App" + std::to_string(i) + ".app/Contents/MacOS/App",
                                    FileVersion {1, std::uint64_t(i), 0, 0}, std::uint64_t(1000 + i)));
    CountingReader counting;
    BundleNames names(counting.reader(), 1000);   // room for a few entries only
    for (int sample = 0; sample < 3; ++sample) {
        names.keepOnly(processes);
        const std::vector<AppUsage> apps = ProcList::group(processes, "demo", 20, names);
        ASSERT_EQ(apps.size(), 20u);
        EXPECT_EQ(apps.back().name, "Nom de App0.app");
    }
    EXPECT_GT(names.size(), 0u);
    EXPECT_LT(names.size(), 20u);
    int readOnce = 0;
    for (const auto& [bundle, count] : counting.reads) readOnce += count == 1;
    EXPECT_EQ(readOnce, int(names.size())) << "what is kept is read once, the rest at every sample";
}

} // namespace
