#pragma once
// The launchd jobs installed on the machine (other than the system's own), and disabling the
// current user's jobs. Stateless: every call reads the folders again; safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/launchd/launch_item.h"
#include "platform/system_roots.h"

namespace LaunchInventory {

// Larger property lists are not launchd jobs and are skipped.
constexpr std::size_t maxPropertyListBytes = 1024 * 1024;

// The jobs of the user's Library/LaunchAgents, then /Library/LaunchAgents, then
// /Library/LaunchDaemons, without those labelled "com.apple.…", sorted by label (code point
// order, stable). A folder or file that cannot be read contributes nothing; never fails.
std::vector<LaunchItem> list(const SystemRoots& roots = SystemRoots::current());

// Runs `executable` with exactly `arguments` (no shell), output discarded, and waits for it.
// Its exit status, or -1 when it cannot be started.
std::int32_t run(const std::string& executable, const std::vector<std::string>& arguments);

// For a job of the user's own scope: boots it out of the user's launchd domain (whatever launchctl
// answers), then moves its property list to the Trash. Other scopes: does nothing. Throws FS::Error
// when the move fails, or, running nothing, when the file is not a property list directly inside
// the user's LaunchAgents folder, when the way to that folder is not the user's own (another user
// may change it), or when its name holds another object than the file the listing found.
void disable(const LaunchItem& item, const SystemRoots& roots = SystemRoots::current());

} // namespace LaunchInventory
