#pragma once
// Minimal JSON output for the bench driver.
#include <string>

namespace json {
// The text as a JSON string literal, quotes included; invalid UTF-8 bytes become U+FFFD.
std::string quote(const std::string& text);
}
