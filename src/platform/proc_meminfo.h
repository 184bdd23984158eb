#pragma once
// The kernel's memory counters from <proc>/meminfo, and the machine's physical memory.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

class MemInfo {
public:
    // The counters of <procRoot>/meminfo; nothing when the file cannot be read.
    static std::optional<MemInfo> read(const std::string& procRoot);
    // "Key:   value kB" lines; lines that do not read that way are left out.
    static MemInfo parse(const std::string& text);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // The counter in bytes (figures in kB are scaled, saturating); 0 when the key is absent.
    std::uint64_t bytes(const std::string& key) const;

private:
    std::unordered_map<std::string, std::uint64_t> values_;
};

// Physical memory in bytes from the system's page count and page size; 0 when unknown.
std::uint64_t physicalMemoryBytes();

} // namespace platform
