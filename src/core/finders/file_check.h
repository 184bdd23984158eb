#pragma once
// Whether a file found by a search is still the file the search saw: the same object (device and
// inode, when the search recorded them), a regular file of the same size and modification date.
// What a search concluded about a file holds only while it has not changed.
#include <string>

#include "core/finders/file_entry.h"

namespace FileCheck {

// The reason given, after the file's name and " : ", for a file that changed since the search.
inline constexpr const char* changedSinceSearch = "Le fichier a changé depuis la recherche";

enum class State {
    intact,   // the object the search saw, with the size and modification date it saw
    changed,  // still there, but no longer the file that was found
    missing,  // cannot be reached any more (`error` tells why)
};

struct Result {
    State state = State::missing;
    int error = 0;  // errno when missing
};

Result check(const FileEntry& file);

} // namespace FileCheck
