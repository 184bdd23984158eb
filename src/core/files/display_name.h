#pragma once
// Names that others choose (process, application and bundle names, launchd labels) as the pages
// and the panel show them.
#include <cstddef>
#include <string>
#include <string_view>

namespace Text {

// Characters beyond which a shown name is cut: a row, a heading or a dialog title keeps its room.
inline constexpr std::size_t displayNameMaxCharacters = 60;

// `text` as one line that reads as it is, so nothing draws over two lines or in reversed order:
// invalid UTF-8 shows as U+FFFD; each run of line breaks (line feed, carriage return, tab,
// vertical tab, form feed, U+0085, the line and paragraph separators) becomes one space, none at
// either end; the other control characters (escapes included) and the bidi controls (U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) are removed. The labels and rows that hold
// a text on one line show it by this rule.
std::string oneLine(std::string_view text);

// `name` as oneLine shows it; a name longer than displayNameMaxCharacters (user-perceived
// characters) keeps its first ones and ends with "…", that many in all.
std::string displayName(std::string_view name);

// Whether `name` shows as nothing: what displayName keeps of it is empty or only white space and
// characters that draw nothing (the default-ignorable ones, such as U+200B or U+3164). Such a name
// gives way to the next one wherever a blank one does.
bool isBlankAsShown(std::string_view name);

// The characters that reverse or reorder what follows them: U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069.
bool isBidiControl(char32_t c);

} // namespace Text
