/*
 * Turns the bytes of a localized strings table into key lookups. `parse` first tries the bytes as
 * a dictionary property list. Otherwise `asUtf8` turns them into UTF-8 and `TextParser` reads them
 * as the text form into a map, and a single syntax error anywhere rejects the whole table.
 * `string` then reads from whichever of the two was kept.
 */
#include "core/bundles/strings_table.h"

#include <cctype>
#include <unicode/unistr.h>

namespace {

// UTF-16 text (with its byte-order mark) as UTF-8; UTF-8 text loses its byte-order mark.
std::string asUtf8(const std::string& bytes) {
    auto starts = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    bool little = starts("\xFF\xFE"), big = starts("\xFE\xFF");
    if (!little && !big) return starts("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    icu::UnicodeString text;
    // Code units start after the two-byte mark and are read in pairs, so an odd last byte is
    // dropped. Surrogate halves are appended as they come and join into one character on
    // conversion. With a little-endian mark, "\x41\x00" gives "A".
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        auto lo = (unsigned char)bytes[little ? i : i + 1], hi = (unsigned char)bytes[little ? i + 1 : i];
        text.append(char16_t(hi << 8 | lo));
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Reads the text form: entries `key = value;` where each side is a quoted string or a bare word,
// `"key";` standing for `"key" = "key";`, with /* */ and // comments.
class TextParser {
public:
    explicit TextParser(std::string text) : text_(std::move(text)) {}

    std::optional<std::map<std::string, std::string>> entries() {
        std::map<std::string, std::string> out;
        // Blank text, or text holding only comments, gives an empty table rather than a failure.
        for (skipBlanks(); pos_ < text_.size(); skipBlanks()) {
            auto key = token();
            if (!key) return std::nullopt;
            skipBlanks();
            std::optional<std::string> value = key;
            if (accept('=')) {
                skipBlanks();
                value = token();
                if (!value) return std::nullopt;
                skipBlanks();
            }
            if (!accept(';')) return std::nullopt;
            // A key given twice keeps its last value.
            out[*key] = *value;
        }
        return out;
    }

private:
    bool accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) { ++pos_; return true; }
        return false;
    }

    void skipBlanks() {
        while (pos_ < text_.size()) {
            if (std::isspace((unsigned char)text_[pos_])) { ++pos_; continue; }
            if (text_.compare(pos_, 2, "//") == 0) {
                // Stops at the line feed, which the next pass skips as a space; a comment on the
                // last line runs to the end.
                pos_ = text_.find('\n', pos_);
                if (pos_ == std::string::npos) pos_ = text_.size();
                continue;
            }
            if (text_.compare(pos_, 2, "/*") == 0) {
                auto end = text_.find("*/", pos_ + 2);
                pos_ = end == std::string::npos ? text_.size() : end + 2;
                continue;
            }
            break;
        }
    }

    static bool isWordCharacter(char c) {
        return std::isalnum((unsigned char)c) || std::string_view("_$+/:.-").find(c) != std::string_view::npos;
    }

    std::optional<std::string> token() {
        if (accept('"')) return quoted();
        std::size_t start = pos_;
        while (pos_ < text_.size() && isWordCharacter(text_[pos_])) ++pos_;
        // Nothing to read, as at a stray '=' or ';', fails the entry and so the whole table.
        if (pos_ == start) return std::nullopt;
        return text_.substr(start, pos_ - start);
    }

    std::optional<std::string> quoted() {
        icu::UnicodeString out;
        std::size_t runStart = pos_;
        auto flushRun = [&] {
            // Runs end only at a backslash or a quote, both ASCII, so a valid multibyte character
            // is never split across two runs.
            out.append(icu::UnicodeString::fromUTF8(
                icu::StringPiece(text_.data() + runStart, int32_t(pos_ - runStart))));
        };
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '"') {
                flushRun();
                ++pos_;
                std::string utf8;
                out.toUTF8String(utf8);
                return utf8;
            }
            if (c != '\\') { ++pos_; continue; }
            flushRun();
            ++pos_;
            // A backslash as the last byte leaves the string unterminated.
            if (pos_ >= text_.size()) return std::nullopt;
            out.append(escaped());
            runStart = pos_;
        }
        return std::nullopt;  // unterminated
    }

    // The character of an escape sequence, read from after the backslash.
    char16_t escaped() {
        char c = text_[pos_++];
        switch (c) {
        case 'n': return u'\n';
        case 't': return u'\t';
        case 'r': return u'\r';
        case 'a': return u'\a';
        case 'b': return u'\b';
        case 'f': return u'\f';
        case 'v': return u'\v';
        case 'U': case 'u': return number(16, 4);
        default:
            if (c >= '0' && c <= '7') {
                // The first octal digit belongs to the number, so the position steps back onto it.
                --pos_;
                return number(8, 3);
            }
            return char16_t((unsigned char)c);  // \" \\ \' and any other character stand for themselves
        }
    }

    static int digitValue(char c) {
        if (std::isdigit((unsigned char)c)) return c - '0';
        if (std::isxdigit((unsigned char)c)) return std::tolower((unsigned char)c) - 'a' + 10;
        // 99 is not below any base used, so a non-digit ends the number; for base 8, '8' and '9'
        // end it too.
        return 99;
    }

    // Up to `maxDigits` digits in `base` (\U00E9, \351).
    char16_t number(int base, int maxDigits) {
        unsigned value = 0;
        for (int i = 0; i < maxDigits && pos_ < text_.size() && digitValue(text_[pos_]) < base; ++i, ++pos_)
            value = value * unsigned(base) + unsigned(digitValue(text_[pos_]));
        // Three octal or four hex digits stay at most 0777 or 0xFFFF, within char16_t. \351 gives
        // 3*64+5*8+1 = 233, U+00E9, and an escape with no digits gives 0.
        return char16_t(value);
    }

    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<StringsTable> StringsTable::parse(const std::string& bytes) {
    StringsTable table;
    // A property list that parses but is not a dictionary is read again as the text form.
    if (auto list = platform::PropertyList::parse(bytes); list && list->isDictionary()) {
        table.list_ = std::move(list);
        return table;
    }
    auto entries = TextParser(asUtf8(bytes)).entries();
    if (!entries) return std::nullopt;
    table.entries_ = std::move(*entries);
    return table;
}

std::optional<std::string> StringsTable::string(const std::string& key) const {
    // Once a property list is kept, the map stays empty and is never consulted.
    if (list_) return list_->string(key);
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}
