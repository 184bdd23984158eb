#pragma once
// Decoding bytes that should be UTF-8.
#include <string>
#include <string_view>

// `bytes` with each invalid sequence (its maximal ill-formed part) replaced by U+FFFD.
std::string decodeUtf8Lossy(std::string_view bytes);
