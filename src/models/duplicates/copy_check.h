#pragma once
// Whether a file found by the duplicate search is still the file that was compared: the search's
// verdict holds only while neither the copy to remove nor the copy kept has changed.
#include <string>

#include "core/finders/file_entry.h"

namespace CopyCheck {

enum class State {
    intact,   // a regular file with the size and modification date the search saw
    changed,  // still there, but no longer the file that was compared
    missing,  // cannot be reached any more (`error` tells why)
};

struct Result {
    State state = State::missing;
    int error = 0;  // errno when missing
};

Result check(const FileEntry& file);

// The file's name: the last component of its path.
std::string fileName(const std::string& path);

} // namespace CopyCheck
