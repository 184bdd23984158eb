#pragma once
// The screenshot mode's side of the program: the mode runs when TESSORA_SNAPSHOT names a folder.
namespace Snapshotter {

// The environment variable that names the screenshot folder.
inline constexpr const char* folderVariable = "TESSORA_SNAPSHOT";
// The marker's name inside that folder.
inline constexpr const char* resultsReadyName = ".results-ready";

// Tells the screenshot mode that the smart scan shows its results: leaves an empty
// ".results-ready" file in the screenshot folder, replacing whatever had that name. Does nothing
// when TESSORA_SNAPSHOT is not set; a marker that cannot be written is ignored. Never fails.
void markResultsReady();

} // namespace Snapshotter
