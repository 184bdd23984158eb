#pragma once
// A fake /proc tree: per-process stat, status and exe entries, and the uptime clock.
#include <cstdint>
#include <optional>
#include <string>

#include "support/temp_tree.h"

struct FakeProcess {
    int pid = 0;
    std::string shortName = "tool";
    unsigned uid = 0;                  // the effective user
    // The real user; 4242 when unset, so that a reader taking the real one for the effective one shows.
    std::optional<unsigned> realUid = std::nullopt;
    std::uint64_t cpuTicks = 0;        // user + system, in ticks
    std::uint64_t startTicks = 0;      // since boot
    std::int64_t residentPages = 0;
    std::optional<std::string> exe = std::nullopt;   // target of the exe link; none like a kernel-owned entry
    bool kernelThread = false;
};

class FakeProc {
public:
    explicit FakeProc(const TempTree& tree, std::string folder = "proc");
    const std::string& root() const { return root_; }
    void uptime(double seconds) const;
    // Writes (or rewrites) the process's entries.
    void add(const FakeProcess& p) const;

private:
    const TempTree& tree_;
    std::string folder_;
    std::string root_;
};
