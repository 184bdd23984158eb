#pragma once
// The running processes, grouped into applications, with their display names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sampling/app_usage.h"
#include "core/sampling/bundle_names.h"
#include "core/sampling/proc_info.h"
#include "platform/system_roots.h"

namespace ProcList {

// Every process, from the system's process lister (here /proc), in pid order. Blocking; never
// fails (an unreadable lister gives an empty list).
std::vector<ProcInfo> all(const SystemRoots& roots = SystemRoots::current());

// The output of `/bin/ps -axo pid=,user=,rss=,pcpu=,comm=`, one ProcInfo per well-formed line,
// in line order. Invalid UTF-8 reads as U+FFFD. A line without five columns, whose pid is not a
// positive 32-bit number or whose resident figure is not an unsigned number is left out; an
// unreadable processor figure reads as 0. Only an absolute command is an executable path; any
// other is a bare name. No start time is known.
std::vector<ProcInfo> parse(std::string_view output);

// The bundle a process at `path` belongs to: the outermost "<...>.app" folder on its path.
std::optional<std::string> enclosingBundle(const std::string& path);

// Groups `processes` by the enclosing bundle of their executable path (else, and always for a
// process known by a bare name only, by process name), sums their memory and
// processor share, and keeps the `limit` groups with the most resident memory, largest first.
// A group is the user's when one of its processes belongs to `userName`. Each group kept is named
// as friendlyName names its first process; a bundle's name comes through `names`, which is told
// every process of the group, and groups left out are never named, so the lists read stay bounded
// by `limit`.
std::vector<AppUsage> group(const std::vector<ProcInfo>& processes, const std::string& userName, int limit,
                            BundleNames& names = BundleNames::shared());

// The `limit` heaviest applications running now, their bundles named through `names`, which
// forgets the bundles that no longer run. Blocking: run it in a background job.
std::vector<AppUsage> apps(int limit, const SystemRoots& roots = SystemRoots::current(),
                           BundleNames& names = BundleNames::shared());

// A bundle's name as BundleInfo::name reads it (localized, a blank value giving way to the next),
// else the bundle's file name without extension; without a bundle, the French label of a
// well-known system process, else `process` unchanged.
std::string friendlyName(const std::optional<std::string>& appPath, const std::string& process);

} // namespace ProcList
