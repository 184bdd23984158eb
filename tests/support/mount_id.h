#pragma once
// The kernel's id of the mount that what a name holds lies on (the name itself, not followed).
#include <cstdint>
#include <fcntl.h>
#include <string>

#include "platform/descriptor.h"
#include "platform/file_system_id.h"

inline std::uint64_t mountIdAt(const std::string& path) {
    platform::Descriptor held(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const auto system = platform::fileSystemOf(held.get());
    return system ? system->mount : 0;
}
