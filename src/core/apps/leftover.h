#pragma once
// One file or folder an application left in the user's Library.
#include <cstdint>
#include <string>

struct Leftover {
    std::string url;        // the entry's path in one of the Library folders
    std::int64_t size = 0;  // on-disk size, measured when it was found
    bool selected = true;   // goes to the Trash with the application

    const std::string& id() const { return url; }
    bool operator==(const Leftover&) const = default;
};
