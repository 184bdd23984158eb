#include "core/files/display_name.h"

#include <memory>
#include <vector>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "core/files/utf8_text.h"

namespace Text {

namespace {

constexpr std::string_view ellipsis = "\u2026";

// Line feed, carriage return, tab, vertical tab, form feed, next line, line and paragraph separators.
bool breaksTheLine(UChar32 c) {
    return c == '\n' || c == '\r' || c == '\t' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Valid UTF-8 without the characters that break the line or the reading order. What a run of
// line breaks kept apart stays apart by one space; at either end there is nothing to keep apart.
std::string withoutLayoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool brokenHere = false;  // a line break since the last character kept
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (breaksTheLine(c)) {
            brokenHere = true;
            continue;
        }
        if (u_charType(c) == U_CONTROL_CHAR || isBidiControl(c)) continue;
        if (brokenHere && !out.empty()) out += ' ';
        brokenHere = false;
        out.append(text, std::size_t(start), std::size_t(i - start));
    }
    return out;
}

// The byte offsets where the first `limit` user-perceived characters of `text` end (fewer when
// it has fewer). Without ICU's character breaks, each code point counts as one.
std::vector<std::size_t> characterEnds(const std::string& text, std::size_t limit) {
    std::vector<std::size_t> ends;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* utext = utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &status);
    if (characters && U_SUCCESS(status)) characters->setText(utext, status);
    if (characters && U_SUCCESS(status)) {
        characters->first();
        for (int32_t end = characters->next(); end != icu::BreakIterator::DONE && ends.size() < limit;
             end = characters->next())
            ends.push_back(std::size_t(end));
    } else {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        for (int32_t i = 0; i < int32_t(text.size()) && ends.size() < limit;) {
            U8_FWD_1(bytes, i, int32_t(text.size()));
            ends.push_back(std::size_t(i));
        }
    }
    utext_close(utext);
    return ends;
}

} // namespace

bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string oneLine(std::string_view text, std::size_t maxCharacters) {
    std::string shown = withoutLayoutControls(decodeUtf8Lossy(text));
    // Never more characters than bytes: a short name needs no character breaks (rows ask per paint).
    if (shown.size() <= maxCharacters) return shown;
    const std::vector<std::size_t> ends = characterEnds(shown, maxCharacters + 1);
    if (ends.size() <= maxCharacters) return shown;
    // One character gives way to the ellipsis; a space before it would look like a lost word.
    shown.resize(maxCharacters > 1 ? ends[maxCharacters - 2] : 0);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown + std::string(ellipsis);
}

bool isBlankAsShown(std::string_view name) {
    const std::string shown = oneLine(name, displayNameMaxCharacters);
    const auto* bytes = reinterpret_cast<const uint8_t*>(shown.data());
    const int32_t length = int32_t(shown.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (!u_isUWhiteSpace(c) && !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return false;
    }
    return true;
}

} // namespace Text
