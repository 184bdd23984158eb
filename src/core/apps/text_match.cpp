/*
 * Compares names without regard to case in three ways: an exact key (lowercased, composed, invalid
 * bytes kept), a locale-aware ordering, and a locale-aware substring search. The ordering and the
 * search each build their own ICU collator at secondary strength. When ICU cannot provide one,
 * each falls back to comparing comparison keys byte by byte. A missing collator therefore changes
 * how results are ordered and matched, but never stops them.
 */
#include "core/apps/text_match.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Text {

namespace {

// Lowercasing comes before composition so the result ends in NFC. If ICU cannot give the NFC
// normalizer, or normalizing fails, the lowercased text is kept uncomposed.
std::string lowercasedComposed(std::string_view validUtf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(validUtf8.data(), int32_t(validUtf8.size())));
    text.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(text, status);
        if (U_SUCCESS(status)) text = composed;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The user's locale; the "C" locale (en_US_POSIX to ICU) orders by code point, upper case
// before lower case, so it gives way to the root collation.
icu::Locale collationLocale() {
    icu::Locale locale = icu::Locale::getDefault();
    if (std::string_view(locale.getVariant()) == "POSIX") return icu::Locale::getRoot();
    return locale;
}

std::unique_ptr<icu::Collator> caseInsensitiveCollator() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(collationLocale(), status));
    if (U_FAILURE(status) || !collator) return nullptr;
    collator->setStrength(icu::Collator::SECONDARY);  // primary letters and accents, not case
    return collator;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

} // namespace

std::string comparisonKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = int32_t(text.size());
    int32_t runStart = 0;
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        // U8_NEXT always moves `i` past at least one byte and sets `c` negative for an ill-formed
        // sequence, so the loop ends and each valid run is transformed whole; "A\xFFB" gives "a",
        // the raw 0xFF byte, then "b".
        U8_NEXT(bytes, i, length, c);
        if (c >= 0) continue;
        // An invalid sequence ends the valid run before it and is copied byte for byte.
        out += lowercasedComposed(text.substr(std::size_t(runStart), std::size_t(start - runStart)));
        out.append(text.substr(std::size_t(start), std::size_t(i - start)));
        runStart = i;
    }
    out += lowercasedComposed(text.substr(std::size_t(runStart)));
    return out;
}

CaseInsensitiveOrder::CaseInsensitiveOrder() : collator_(caseInsensitiveCollator()) {}

bool CaseInsensitiveOrder::operator()(std::string_view a, std::string_view b) const {
    // Without a collator the order is the byte order of the keys, so "B" before "a" compares "b"
    // with "a" and is false.
    if (!collator_) return comparisonKey(a) < comparisonKey(b);
    UErrorCode status = U_ZERO_ERROR;
    return collator_->compareUTF8(icu::StringPiece(a.data(), int32_t(a.size())),
                                  icu::StringPiece(b.data(), int32_t(b.size())), status) == UCOL_LESS;
}

CaseInsensitiveSearch::CaseInsensitiveSearch(std::string_view pattern)
    : fallbackPattern_(comparisonKey(pattern)), collator_(caseInsensitiveCollator()) {
    // StringSearch works only with a rule-based collator. Any other kind, or an empty pattern,
    // leaves `search_` null and `foundIn` on the key fallback. `search_` keeps a pointer to this
    // collator, which stays valid because `collator_` is declared before `search_` and so outlives
    // it.
    auto* rules = dynamic_cast<icu::RuleBasedCollator*>(collator_.get());
    if (!rules || pattern.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    // A search needs some text to start with; each call replaces it.
    auto search = std::make_unique<icu::StringSearch>(unicode(pattern), icu::UnicodeString(u' '), rules, nullptr, status);
    if (U_SUCCESS(status)) search_ = std::move(search);
}

CaseInsensitiveSearch::~CaseInsensitiveSearch() = default;

bool CaseInsensitiveSearch::foundIn(std::string_view text) {
    // An empty pattern is contained in every text, even an empty one.
    if (fallbackPattern_.empty()) return true;
    if (text.empty()) return false;
    if (!search_) return comparisonKey(text).find(fallbackPattern_) != std::string::npos;
    UErrorCode status = U_ZERO_ERROR;
    search_->setText(unicode(text), status);
    if (U_FAILURE(status)) return comparisonKey(text).find(fallbackPattern_) != std::string::npos;
    return search_->first(status) != USEARCH_DONE && U_SUCCESS(status);
}

} // namespace Text
