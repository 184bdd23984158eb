#pragma once
// Text helpers for labels and names, which may hold any bytes (invalid UTF-8 included).
#include <string>
#include <string_view>

namespace LabelText {

// The text in canonically composed form (NFC). Comparing composed texts byte by byte orders them
// by Unicode code point and makes canonically equivalent spellings equal. Invalid UTF-8 bytes
// become U+FFFD.
std::string composed(std::string_view text);

// The text with its first character (grapheme cluster) uppercased by the full Unicode mapping
// ("ß" gives "SS"); every later byte is kept as it is. A first character that is not valid UTF-8
// is kept unchanged.
std::string uppercasingFirstCharacter(std::string_view text);

} // namespace LabelText
