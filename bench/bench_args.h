#pragma once
// Argument parsing shared by the bench subcommands.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

// A whole decimal byte count, nothing else.
inline std::optional<std::int64_t> parseByteCount(const std::string& text) {
    std::int64_t value = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}
