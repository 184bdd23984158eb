/*
 * Turns any bytes into a JSON string literal in one pass. `quote` escapes quotes, backslashes and
 * control bytes, and copies whole each sequence that `validSequence` accepts. A byte that starts
 * no such sequence becomes U+FFFD, so the output is always well-formed UTF-8.
 */
#include "json_writer.h"

#include <cstdio>

namespace json {

namespace {
// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is invalid.
std::size_t validSequence(const std::string& s, std::size_t i) {
    unsigned char c = s[i];
    // The length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3
    // and 11110xxx gives 4. For example 0xC3 >> 5 is 6, so the length is 2.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence that would run past the end of the string counts as invalid.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
    return n;
}
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        if (c == '"' || c == '\\') { out += '\\'; out += char(c); ++i; continue; }
        if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        std::size_t n = validSequence(text, i);
        // Only the one bad byte is replaced, and scanning resumes after it. "\xC3A" therefore
        // gives U+FFFD followed by "A".
        if (n == 0) { out += "\xEF\xBF\xBD"; ++i; continue; }
        out.append(text, i, n);
        i += n;
    }
    return out + "\"";
}

}
