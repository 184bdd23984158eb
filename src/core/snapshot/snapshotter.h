#pragma once
// The screenshot mode's side of the program: the mode runs when TESSORA_SNAPSHOT names a folder.
#include <string>

#include "platform/own_place.h"

namespace Snapshotter {

// The environment variable that names the screenshot folder.
inline constexpr const char* folderVariable = "TESSORA_SNAPSHOT";
// The marker's name inside that folder.
inline constexpr const char* resultsReadyName = ".results-ready";

// The screenshot folder, held open once it was found to be the user's own (nobody else may
// change the way to it): every file is written through it, so a folder swapped or a link planted
// by another user is never written into or through.
class Folder {
public:
    // The folder at `path` (a relative one is taken from the current folder), judged for the
    // user running the program; with `create`, missing folders are made first (mode 0755).
    explicit Folder(const std::string& path, bool create = false);

    bool usable() const { return place_.ok(); }
    // Why the folder is not used, in French; empty when it is.
    std::string refusal() const { return place_.reason(); }

    // Puts `bytes` under `name`, written to a new file made in the folder and renamed over the
    // name: whatever had the name (a link included) is replaced, never written through.
    bool write(const std::string& name, const std::string& bytes) const;
    // Whether something has the name in the folder.
    bool holds(const std::string& name) const;

private:
    platform::OwnPlace place_;
};

// Tells the screenshot mode that the smart scan shows its results: leaves an empty
// ".results-ready" file in the screenshot folder, replacing whatever had that name. Does nothing
// when TESSORA_SNAPSHOT is not set, or when the folder is not the user's own; a marker that
// cannot be written is ignored. Never fails.
void markResultsReady();

} // namespace Snapshotter
