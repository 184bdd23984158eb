#pragma once
// The outcome of a removal action: what was freed, how many items went, and one line per failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CleanReport {
    std::int64_t freed = 0;           // bytes freed: data whose last link went (platform::FreedTally)
    std::int64_t count = 0;           // items removed
    std::vector<std::string> errors;  // one message per item whose removal failed, in order
    // Of those items, the ones the system said were in use: told by the junk engine and the
    // emptyings of the Trash, the removals whose cause a report's words may then name.
    std::int64_t inUse = 0;

    // "3 élément(s) supprimé(s), 1,2 Mo libérés." plus the failure sentence when errors exist.
    std::string summary() const;
    // "2 élément(s) n'ont pas pu être supprimés."; empty when every item was removed.
    std::string failureSentence() const;

    // At most this many failures are named in `details`; the rest are counted.
    static constexpr std::size_t listedErrors = 12;
    // What a failed removal tells on demand (a tooltip): `headline`, the sentence it explains, then
    // one line per failure, the first `listedErrors` of them, then "… et N autre(s)" for the rest.
    // Empty without failures.
    std::string details(const std::string& headline) const;
    // Those under the summary, for the texts that show the summary.
    std::string details() const { return details(summary()); }
};
