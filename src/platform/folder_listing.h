#pragma once
// The names directly inside one folder.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Every name in the folder, hidden ones included ("." and ".." left out), in the order the file
// system gives them; nothing when the folder cannot be opened, with its errno in `error`.
std::optional<std::vector<std::string>> folderNames(const std::string& folder, int* error = nullptr);
// The same for a folder held open (with O_PATH or not).
std::optional<std::vector<std::string>> folderNames(int folder, int* error = nullptr);

} // namespace platform
