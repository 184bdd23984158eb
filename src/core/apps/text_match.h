#pragma once
// Name comparisons for application names and Library entries, on top of ICU.
#include <memory>
#include <string>
#include <string_view>

#include "core/files/utf8_text.h"

#include <unicode/coll.h>
#include <unicode/stsearch.h>

namespace Text {

// The text lowercased with the full Unicode mapping, in composed form, for exact comparisons.
// Bytes that are not valid UTF-8 are kept as they are, so two different names never become equal
// through a replacement character.
std::string comparisonKey(std::string_view text);

// Localized, case-insensitive ordering in the current locale (accents still count).
class CaseInsensitiveOrder {
public:
    CaseInsensitiveOrder();
    // True when `a` is ordered before `b`.
    bool operator()(std::string_view a, std::string_view b) const;

private:
    std::shared_ptr<const icu::Collator> collator_;  // shared: sorting algorithms copy comparators
};

// Localized, case-insensitive "contains" for one search text, reusable across many texts.
class CaseInsensitiveSearch {
public:
    explicit CaseInsensitiveSearch(std::string_view pattern);
    ~CaseInsensitiveSearch();
    bool foundIn(std::string_view text);

private:
    std::string fallbackPattern_;  // used only when ICU cannot build a search
    std::unique_ptr<icu::Collator> collator_;
    std::unique_ptr<icu::StringSearch> search_;
};

} // namespace Text
