#pragma once
// UTF-8 text: decoding bytes that should be UTF-8, and telling a blank text.
#include <string>
#include <string_view>

// `bytes` with each invalid sequence (its maximal ill-formed part) replaced by U+FFFD.
std::string decodeUtf8Lossy(std::string_view bytes);

namespace Text {

// True for an empty text and for one made only of white space.
bool isBlank(std::string_view text);

} // namespace Text
