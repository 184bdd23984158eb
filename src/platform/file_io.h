#pragma once
// Small whole-file reads and complete writes.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The first `maxBytes` bytes of the regular file at `path` (links followed); nothing when it
// cannot be opened or read, or is not a regular file (a FIFO never blocks the call). The file is
// read to its end rather than by its size, since /proc files report a size of 0.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t maxBytes);

// The whole regular file that `pathDescriptor` (opened with O_PATH, which opens nothing) stands
// for, when it is at most `maxBytes` long; nothing for anything else. Only once fstat has seen a
// regular file is it opened for reading, through /proc/self/fd: a device, which can act when it is
// opened, or a FIFO, which can wait for a writer, is never opened.
std::optional<std::string> readRegularFile(int pathDescriptor, std::size_t maxBytes);

// Writes all of `text` to `fd`, going on after short writes and interruptions.
bool writeAll(int fd, const std::string& text);

// Puts `bytes` under `name` in the open folder `folder` (held with O_PATH or not): they are
// written to a new file made there (never one that was there), which is then renamed over the
// name, so whatever had the name (an old file, a link) is replaced, never written through. The
// file gets mode 0644. 0, or the errno of what failed; nothing is left behind on a failure.
int replaceFileIn(int folder, const std::string& name, const std::string& bytes);

} // namespace platform
