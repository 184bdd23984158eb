/*
 * Normalizes and capitalizes label text with ICU while accepting any bytes. Pure ASCII skips
 * normalization, and a normalization failure returns the input unchanged. For capitalizing, a
 * root-locale character break iterator over UTF-8 measures the first grapheme in bytes; that slice
 * is uppercased only when it is valid UTF-8, then rejoined with the untouched rest.
 */
#include "core/launchd/label_text.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace LabelText {
namespace {

bool isAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

bool isValidUtf8(std::string_view text) {
    int32_t i = 0, length = int32_t(text.size());
    while (i < length) {
        UChar32 c;
        // U8_NEXT moves i past one code point and sets c negative for an ill-formed sequence, so a
        // single bad byte makes the whole slice invalid.
        U8_NEXT(text.data(), i, length, c);
        if (c < 0) return false;
    }
    return true;
}

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

// Byte length of the first grapheme cluster of `text` (not empty).
std::size_t firstCharacterLength(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &status);
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // If ICU cannot open or iterate, one byte counts as the first character; the min at the end
    // keeps the length within the text.
    std::size_t length = 1;
    if (U_SUCCESS(status) && breaks) {
        breaks->setText(utext, status);  // positions are byte offsets into `text`
        int32_t end = U_SUCCESS(status) ? breaks->following(0) : icu::BreakIterator::DONE;
        if (end > 0) length = std::size_t(end);
    }
    utext_close(utext);
    return std::min(length, text.size());
}

} // namespace

std::string composed(std::string_view text) {
    // ASCII text is already in NFC, so it is returned without calling ICU.
    if (isAscii(text)) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString normal = U_SUCCESS(status) ? nfc->normalize(fromUtf8(text), status) : icu::UnicodeString();
    std::string out;
    if (U_FAILURE(status)) return std::string(text);
    normal.toUTF8String(out);
    return out;
}

std::string uppercasingFirstCharacter(std::string_view text) {
    if (text.empty()) return {};
    std::size_t length = firstCharacterLength(text);
    std::string_view first = text.substr(0, length);
    std::string out;
    // An invalid slice is copied as it is, because fromUTF8 would turn its bytes into U+FFFD.
    if (isValidUtf8(first))
        fromUtf8(first).toUpper(icu::Locale::getRoot()).toUTF8String(out);
    else
        out = first;
    out += text.substr(length);
    return out;
}

} // namespace LabelText
