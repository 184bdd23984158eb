#pragma once
// The file work behind the monitor's slow refresh and its emptying of the Trash. Plain C++ that
// runs in background jobs (and in tests) without Qt.
#include <cstdint>
#include <optional>

#include "core/files/clean_report.h"
#include "core/junk/trash_contents.h"
#include "platform/system_roots.h"

namespace MonitorWork {

// What the slow refresh measures: the junk a quick clean would take, and the Trash (nothing when
// it cannot be read).
struct SlowFigures {
    std::int64_t junk = 0;
    std::optional<junk::TrashContents> trash;
};
SlowFigures slowFigures(const SystemRoots& roots);

// What a quick clean would free of the cache and log items (junk::freeable); the sum saturates.
std::int64_t junkSize(const SystemRoots& roots);

// Deletes every entry of the Trash for good, with its .trashinfo, and reports it: each entry
// deleted counts, and the bytes whose last link went are freed; an entry that cannot be deleted
// stays and gives the junk engine's line (CacheScanner::erasureFailure). Protected entries are
// left alone without a word.
CleanReport emptyTrash(const SystemRoots& roots);

} // namespace MonitorWork
