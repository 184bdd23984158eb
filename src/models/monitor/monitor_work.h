#pragma once
// The file work behind the monitor's slow refresh and its emptying of the Trash. Plain C++ that
// runs in background jobs (and in tests) without Qt.
#include <cstdint>
#include <optional>

#include "platform/system_roots.h"

namespace MonitorWork {

// Bytes of the cache and log items a quick clean would take; the sum saturates.
std::int64_t junkSize(const SystemRoots& roots);

// Deletes every entry of the Trash for good, with its .trashinfo. Protected entries are left
// alone, and an entry that cannot be deleted stays without a word: the next measure shows it.
void emptyTrash(const SystemRoots& roots);

} // namespace MonitorWork
