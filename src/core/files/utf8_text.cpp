/*
 * Turns bytes that should be UTF-8 into valid UTF-8, and tells whether a text is all white space.
 * decodeUtf8Lossy checks each sequence by hand. It copies ASCII as it is, looks up a lead byte in
 * leadOf, and copies the sequence only when every continuation byte is in range. Otherwise one
 * U+FFFD replaces the bytes taken so far. isBlank uses ICU's U8_NEXT and u_isUWhiteSpace instead.
 */
#include "core/files/utf8_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Continuation bytes a lead byte takes, and the allowed range of the first one (which excludes
// overlong forms, surrogates and values above U+10FFFF); 0 continuations for an invalid lead.
struct Lead {
    int continuations;
    unsigned char low = 0x80, high = 0xBF;
};

Lead leadOf(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return {1};
    if (c == 0xE0) return {2, 0xA0, 0xBF};
    if (c == 0xED) return {2, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {2};
    if (c == 0xF0) return {3, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {3};
    if (c == 0xF4) return {3, 0x80, 0x8F};
    return {0};
}
} // namespace

std::string decodeUtf8Lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) { out += char(c); ++i; continue; }
        Lead lead = leadOf(c);
        std::size_t next = i + 1;
        // An invalid lead has 0 continuations, so it starts incomplete, the loop is skipped, and
        // that one byte is replaced.
        bool complete = lead.continuations > 0;
        for (int k = 0; complete && k < lead.continuations; ++k) {
            unsigned char low = k == 0 ? lead.low : 0x80, high = k == 0 ? lead.high : 0xBF;
            if (next < bytes.size() && static_cast<unsigned char>(bytes[next]) >= low &&
                static_cast<unsigned char>(bytes[next]) <= high)
                ++next;
            else
                complete = false;
        }
        if (complete) out.append(bytes.substr(i, next - i));
        else out += replacement;
        // On a failure only the bytes that matched are consumed. Example: E0 80 gives one U+FFFD
        // for E0, then 0x80 is read as an invalid lead and gives a second.
        i = next;
    }
    return out;
}

namespace Text {

bool isBlank(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative c for ill-formed bytes, which makes the text not blank.
        if (c < 0 || !u_isUWhiteSpace(c)) return false;
    }
    return true;
}

} // namespace Text
