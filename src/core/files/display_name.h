#pragma once
// Names and paths that others choose (files, processes, application and bundle names, launchd
// labels) as the pages, the panel and the reports show them.
#include <cstddef>
#include <string>
#include <string_view>

namespace Text {

// Characters beyond which a shown name is cut: a row, a heading or a dialog title keeps its room.
inline constexpr std::size_t displayNameMaxCharacters = 60;

// The one way a name or a path that others chose (a file, an application, a process, a launchd
// job) is shown, in rows, headings, tooltips, dialogs and report lines alike: `text` on one line
// that reads as it is, so nothing draws over two lines or in reversed order. Invalid UTF-8 shows
// as U+FFFD; each run of line breaks (line feed, carriage return, tab, vertical tab, form feed,
// U+0085, the line and paragraph separators) becomes one space, none at either end; the other
// control characters (escapes included) and the bidi controls (isBidiControl) are removed.
// Longer than `maxCharacters` (user-perceived characters), it keeps its first ones and ends with
// "…", that many in all: names of things pass displayNameMaxCharacters, so that a row, a heading
// or a dialog title keeps its room; paths and lines that their label shortens pass nothing.
std::string oneLine(std::string_view text, std::size_t maxCharacters = std::string::npos);

// Whether `name` shows as nothing: what oneLine keeps of it as a name is empty or only white space and
// characters that draw nothing (the default-ignorable ones, such as U+200B or U+3164). Such a name
// gives way to the next one wherever a blank one does.
bool isBlankAsShown(std::string_view name);

// The characters that reverse or reorder what follows them: U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069.
bool isBidiControl(char32_t c);

} // namespace Text
