#pragma once
// One launchd job: a property-list file found in a LaunchAgents or LaunchDaemons folder.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/item_location.h"

struct LaunchItem {
    // The folder the file was found in. The raw values are the French texts of the scopes.
    enum class Scope { user, global, daemon };
    static std::string_view rawValue(Scope scope);
    // Accepts exactly the three raw values.
    static std::optional<Scope> scopeFromRawValue(std::string_view raw);

    std::string url;         // path of the job's property-list file
    std::string label;       // "Label", else the file name without its extension
    std::string program;     // "Program", else the first "ProgramArguments" element, else "—"
    bool runAtLoad = false;  // "RunAtLoad"
    Scope scope = Scope::user;

    // What the listing found, for turning the job off to act on that file only: the folder it read
    // and the file itself (a link as the link). Unknown for a job not listed. They tell the file
    // from another that took its name, not the job, so equality and hashing leave them out.
    platform::NodeId folder {};
    platform::NodeId node {};

    // Rows and lists are keyed by the file.
    const std::string& id() const { return url; }

    // A readable name: the name of the application bundle the program lies in, else a name made
    // from a reverse-domain label, else the label. Worked out anew on each call (it may read a
    // bundle), so it may run on any thread.
    std::string displayName() const;

    // Labels and programs compare as canonically equivalent Unicode text.
    friend bool operator==(const LaunchItem& a, const LaunchItem& b);
};

template <>
struct std::hash<LaunchItem> {
    std::size_t operator()(const LaunchItem& item) const noexcept;
};
