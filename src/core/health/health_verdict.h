#pragma once
// The verdict shown next to the health score: a French word and a colour for each score band.
#include <cstdint>
#include <string_view>

namespace Health {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb excellentGreen {0x1E, 0xD6, 0xA8};  // #1ED6A8
inline constexpr Rgb warningAmber {0xFF, 0xB9, 0x38};    // the theme's amber, #FFB938
inline constexpr Rgb alertRed {0xFF, 0x5C, 0x6C};        // #FF5C6C

struct Verdict {
    std::string_view text;  // UTF-8
    Rgb colour;
    friend bool operator==(const Verdict&, const Verdict&) = default;
};

// Bands from 85, 65 and 45 up; anything below 45 (the score never goes under 5) is "À nettoyer".
Verdict verdict(int score);

} // namespace Health
