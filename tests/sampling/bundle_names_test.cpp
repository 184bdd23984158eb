#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

// Names as a bundle's lists give them ("Nom de" the bundle's file name unless `shown` says
// otherwise), the reads counted per bundle.
struct CountingReader {
    std::map<std::string, int> reads;
    std::map<std::string, std::string> shown;
    BundleNames::Reader reader() {
        return [this](const std::string& bundle) {
            ++reads[bundle];
            auto found = shown.find(bundle);
            return found != shown.end() ? found->second : "Nom de " + bundle.substr(bundle.rfind('/') + 1);
        };
    }
};

// The samplers' clock, moved by the tests.
struct TestClock {
    std::chrono::steady_clock::time_point now {};
    BundleNames::Clock clock() {
        return [this] { return now; };
    }
};

using std::chrono::seconds;

const std::string editorBundle = "/Applications/Editor.app", playerBundle = "/Applications/Player.app";
const FileVersion editorBuild1 {1, 100, 1700000000, 5}, editorBuild2 {1, 100, 1700000000, 6},
    editorBuild3 {1, 100, 1700000030, 0}, helperBuild {1, 101, 7, 0}, playerBuild {1, 200, 9, 0};

std::vector<std::string> namesOf(const std::vector<AppUsage>& apps) {
    std::vector<std::string> out;
    for (const AppUsage& app : apps) out.push_back(app.name);
    return out;
}

// Samples taken one after the other, each at its time and with the reads of each bundle it
// caused: a bundle is read again only once a minute has passed since its last read, and then
// only when one of its processes runs a file changed since (or one it cannot tell). A bundle no
// process runs any more is forgotten, once its name is a minute old.
TEST(BundleNames, ReadsABundleAgainOnlyAMinutePastAChange) {
    struct Step {
        const char* label;
        seconds at;
        std::vector<ProcInfo> processes;
        std::map<std::string, int> reads;   // added by this sample
    };
    const ProcInfo editor = running(10, editorBundle + "/Contents/MacOS/Editor", editorBuild1, 300);
    const ProcInfo helper = running(11, editorBundle + "/Contents/Helpers/Helper", helperBuild, 50);
    const ProcInfo player = running(20, playerBundle + "/Contents/MacOS/Player", playerBuild, 200);
    ProcInfo rebuilt = editor, touched = editor;
    rebuilt.executable = editorBuild2;
    touched.executable = editorBuild3;
    ProcInfo unknown = player;
    unknown.executable = std::nullopt;
    const Step steps[] = {
        {"first sample", seconds(0), {editor, helper, player}, {{editorBundle, 1}, {playerBundle, 1}}},
        {"same processes", seconds(2), {editor, helper, player}, {}},
        {"new processes of the same files", seconds(4), {running(12, editor.path, editorBuild1, 300), player}, {}},
        {"the helper is the group's first", seconds(6), {helper, player}, {}},
        {"the editor's file changed within the minute", seconds(20), {rebuilt, player}, {}},
        {"a minute after the read", seconds(60), {rebuilt, player}, {{editorBundle, 1}}},
        {"the same file since", seconds(62), {rebuilt, player}, {}},
        {"touched again within the minute", seconds(90), {touched, player}, {}},
        {"and left alone past it", seconds(119), {touched, player}, {}},
        {"a minute after the last read", seconds(120), {touched, player}, {{editorBundle, 1}}},
        {"unchanged files, however long since", seconds(1000), {touched, player}, {}},
        {"the player's version unknown", seconds(1002), {touched, unknown}, {{playerBundle, 1}}},
        {"still unknown within the minute", seconds(1004), {touched, unknown}, {}},
        {"still unknown a minute later", seconds(1062), {touched, unknown}, {{playerBundle, 1}}},
        {"the player gone", seconds(1064), {touched}, {}},
        {"back within the minute: its name kept", seconds(1066), {touched, player}, {}},
        {"gone past the minute", seconds(1130), {touched}, {}},
        {"back, forgotten meanwhile", seconds(1132), {touched, player}, {{playerBundle, 1}}},
    };
    CountingReader counting;
    TestClock time;
    BundleNames names(counting.reader(), BundleNames::defaultMaxBytes, time.clock());
    const auto start = time.now;
    for (const Step& step : steps) {
        time.now = start + step.at;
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

// An update leaves the former build running next to the new one, at the same path: both are the
// program's. Within the minute the program keeps its name and its bundle is not read, however
// often the new build is touched; past it the bundle is read once and the new name shows,
// whichever build is the group's first.
TEST(BundleNames, FormerAndNewBuildRunningTogether) {
    const std::string path = editorBundle + "/Contents/MacOS/Editor";
    for (bool formerFirst : {true, false}) {
        SCOPED_TRACE(formerFirst ? "the former build listed first" : "the new build listed first");
        CountingReader counting;
        counting.shown[editorBundle] = "Avant";
        TestClock time;
        BundleNames names(counting.reader(), BundleNames::defaultMaxBytes, time.clock());
        const auto start = time.now;
        const ProcInfo former = running(formerFirst ? 10 : 11, path, editorBuild1, 300);
        auto sample = [&](seconds at, std::vector<ProcInfo> processes) {
            time.now = start + at;
            if (!formerFirst) std::reverse(processes.begin(), processes.end());
            names.keepOnly(processes);
            const std::vector<AppUsage> apps = ProcList::group(processes, "demo", 10, names);
            EXPECT_EQ(apps.size(), 1u);
            return apps.empty() ? std::string() : apps[0].name;
        };

        EXPECT_EQ(sample(seconds(0), {former}), "Avant");
        EXPECT_EQ(counting.reads[editorBundle], 1);
        counting.shown[editorBundle] = "Après";   // the update
        for (int second = 1; second < 60; ++second) {
            // Touched every second: a new version at each sample.
            const FileVersion touched {1, 300, 1700000100 + second, 0};
            EXPECT_EQ(sample(seconds(second), {former, running(formerFirst ? 11 : 10, path, touched, 100)}), "Avant")
                << "at " << second << " s";
        }
        EXPECT_EQ(counting.reads[editorBundle], 1) << "the program changed within the minute";
        const ProcInfo updated = running(formerFirst ? 11 : 10, path, editorBuild2, 100);
        EXPECT_EQ(sample(seconds(60), {former, updated}), "Après");
        EXPECT_EQ(counting.reads[editorBundle], 2);
        EXPECT_EQ(sample(seconds(600), {former, updated}), "Après");
        EXPECT_EQ(counting.reads[editorBundle], 2) << "neither build changed since the read";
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
