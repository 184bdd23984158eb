#pragma once
// Unsigned 64-bit arithmetic that stops at the largest value instead of wrapping: byte and tick
// counts read from the kernel are summed and scaled, and a wrapped sum would read as tiny.
#include <cstdint>

namespace platform {

inline std::uint64_t addSaturating(std::uint64_t a, std::uint64_t b) {
    std::uint64_t out;
    return __builtin_add_overflow(a, b, &out) ? UINT64_MAX : out;
}

inline std::uint64_t multiplySaturating(std::uint64_t a, std::uint64_t b) {
    std::uint64_t out;
    return __builtin_mul_overflow(a, b, &out) ? UINT64_MAX : out;
}

} // namespace platform
