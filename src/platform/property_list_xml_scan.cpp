// The XML form, read token by token the way libplist 2.2 reads it (src/xplist.c, node_from_xml
// and get_text_parts): the same markers end comments, CDATA sections, processing instructions,
// the DOCTYPE and tags, with the same double-quote skipping, and the same tree is built in
// outline (its depth, values and bytes, and the work its entity references and dictionary keys
// cost). Wherever libplist would stop with an error the scan refuses, so that only text read alike
// by both can pass; text that libplist's C strings would read differently (a NUL byte) is refused
// outright.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/property_list_budget.h"
#include "platform/property_list_scans.h"

namespace platform {

namespace {

constexpr std::string_view whitespace = " \t\r\n";

class XmlOutline {
public:
    XmlOutline(std::string_view text, const PropertyListLimits& limits) : s_(text), end_(text.size()), budget_(limits) {}

    bool withinLimits() {
        if (s_.find('\0') != std::string_view::npos) return false;
        while (pos_ < end_) {
            skipWhitespace();
            if (pos_ >= end_) break;
            if (s_[pos_] != '<') return false;
            if (++pos_ >= end_) return false;
            bool more = true;
            if (s_[pos_] == '?') {
                if (!skipPast("?>", true)) return false;
            } else if (s_[pos_] == '!') {
                if (!declaration()) return false;
            } else if (!element(more)) {
                return false;
            }
            if (!more) return true;
        }
        return path_.empty();
    }

private:
    static bool isWhitespace(char c) { return whitespace.find(c) != std::string_view::npos; }

    void skipWhitespace() {
        while (pos_ < end_ && isWhitespace(s_[pos_])) ++pos_;
    }

    bool at(std::string_view marker) const { return pos_ <= end_ && s_.substr(pos_).starts_with(marker); }

    // libplist's find_str, then its check that the marker was found, then past the marker. With
    // `skipQuotes`, text between double quotes is passed over.
    bool skipPast(std::string_view marker, bool skipQuotes) {
        while (pos_ + marker.size() < end_) {
            if (at(marker)) break;
            if (skipQuotes && s_[pos_] == '"') {
                if (!skipQuoted()) return false;
            }
            ++pos_;
        }
        if (pos_ + marker.size() > end_ || !at(marker)) return false;
        pos_ += marker.size();
        return true;
    }

    // From an opening double quote to its closing one; false at the end of the text.
    bool skipQuoted() {
        const std::size_t close = s_.find('"', pos_ + 1);
        pos_ = close == std::string_view::npos ? end_ : close;
        return pos_ < end_;
    }

    // libplist's find_next: to the first of `stops`, false at the end of the text.
    bool findNext(std::string_view stops, bool skipQuotes) {
        while (pos_ < end_) {
            if (skipQuotes && s_[pos_] == '"' && !skipQuoted()) return false;
            if (stops.find(s_[pos_]) != std::string_view::npos) return true;
            ++pos_;
        }
        return false;
    }

    // "<!" seen, at the "!": a comment or the DOCTYPE; libplist takes nothing else here.
    bool declaration() {
        if (end_ - pos_ > 3 && at("!--")) {
            pos_ += 3;
            return skipPast("-->", false);
        }
        if (!(end_ - pos_ > 8 && at("!DOCTYPE"))) return false;
        pos_ += 8;
        while (pos_ < end_) {
            if (!findNext(" \t\r\n[>", true)) return false;
            if (s_[pos_] == '[') return skipPast("]>", true);   // an internal subset
            if (s_[pos_] == '>') {
                ++pos_;
                return true;
            }
            skipWhitespace();
        }
        return true;
    }

    // A tag, "<" seen; `more` turns false where libplist stops reading with the list complete.
    bool element(bool& more) {
        const std::size_t nameStart = pos_;
        if (!findNext(" \r\n\t<>", false)) return false;
        const std::size_t nameLength = pos_ - nameStart;
        std::string_view tag = s_.substr(nameStart, nameLength);
        if (s_[pos_] != '>' && !findNext("<>", true)) return false;
        if (s_[pos_] != '>') return false;
        const bool empty = s_[pos_ - 1] == '/';
        if (empty && pos_ - nameStart - 1 < nameLength) tag = tag.substr(0, pos_ - nameStart - 1);
        ++pos_;

        if (tag == "plist") {
            if (path_.empty() && rootSeen_) {
                more = false;   // a second top-level <plist> ends the reading
                return true;
            }
            if (empty) return false;
            path_.push_back('p');
            hasContent_ = false;
            return true;
        }
        if (tag == "/plist") {
            if (!hasContent_ || path_.empty() || path_.back() != 'p') return false;
            path_.pop_back();
            return true;
        }
        hasContent_ = true;
        if (tag.starts_with('/')) return close(tag.substr(1), more);
        return value(tag, nameLength, empty, more);
    }

    bool close(std::string_view name, bool& more) {
        const char kind = name == "array" ? 'a' : name == "dict" ? 'd' : 0;
        if (!kind || path_.empty() || path_.back() != kind) return false;
        path_.pop_back();
        parents_.pop_back();
        keyPending_ = false;
        if (parents_.empty()) more = false;   // the root is complete: libplist reads no further
        return true;
    }

    bool value(std::string_view tag, std::size_t nameLength, bool empty, bool& more) {
        const bool container = tag == "array" || tag == "dict";
        if (!container) {
            const bool text = tag == "string" || tag == "key" || tag == "data";
            const bool scalar = tag == "integer" || tag == "real" || tag == "true" || tag == "false" || tag == "date";
            if (!text && !scalar) return false;
            const bool unescaped = tag == "string" || tag == "key";   // entity references replaced
            std::string_view inner;
            if (!empty && !content(tag, nameLength, !unescaped, inner)) return false;
            if (text && !budget_.addBytes(inner.size())) return false;
            // Each '&' is at most one reference, each moving at most the rest of the text (the
            // text libplist unescapes is a part of this one, between comments and CDATA sections).
            if (unescaped && !budget_.addEntityReferences(std::uint64_t(std::count(inner.begin(), inner.end(), '&')), inner.size()))
                return false;
            if (tag == "key" && !empty && !keyPending_ && !parents_.empty() && parents_.back().kind == 'd') {
                keyPending_ = true;   // the key of the next value, not a value itself
                pendingKeyBytes_ = inner.size();   // no fewer than the key's once unescaped
                return true;
            }
        }
        if (!budget_.addNodes(1)) return false;
        // A container written empty ("<array/>") takes no values, unless it is the root.
        const bool takesValues = container && (!empty || !rootSeen_);
        if (takesValues && !budget_.depthFits(parents_.size() + 1)) return false;
        const char kind = tag == "array" ? 'a' : 'd';
        if (!rootSeen_) {
            rootSeen_ = true;
            if (!container) {
                more = false;   // a root that holds nothing else is the whole list
                return true;
            }
            parents_.push_back({kind});   // the root takes what follows, even when written empty
            if (!empty) path_.push_back(kind);
            return true;
        }
        if (Parent& parent = parents_.back(); parent.kind == 'd') {
            if (!keyPending_ || !budget_.addNodes(1)) return false;   // the key's own node
            // A repeated key adds none to libplist's dictionary but counts here as if it did.
            if (!budget_.addDictionaryKey(parent.keys, pendingKeyBytes_)) return false;
            ++parent.keys;
        }
        keyPending_ = false;
        if (container && !empty) {
            path_.push_back(kind);
            parents_.push_back({kind});
        }
        return true;
    }

    // The text of a value element up to its closing tag, comments and CDATA sections included;
    // `text` is what lies between the tags.
    bool content(std::string_view tag, std::size_t nameLength, bool skipLeadingWhitespace, std::string_view& text) {
        if (skipLeadingWhitespace) skipWhitespace();
        const std::size_t start = pos_;
        while (true) {
            const std::size_t open = s_.find('<', pos_);
            if (open == std::string_view::npos) return false;
            pos_ = open + 1;
            if (pos_ >= end_) return false;
            if (s_[pos_] == '/') break;
            if (s_[pos_] != '!') return false;
            if (++pos_ + 1 >= end_) return false;
            if (at("--")) {
                pos_ += 2;
                if (!skipPast("-->", false)) return false;
            } else if (at("[")) {
                if (++pos_ + 8 >= end_ || !at("CDATA[")) return false;
                pos_ += 6;
                if (!skipPast("]]>", false)) return false;
            } else {
                return false;
            }
        }
        text = s_.substr(start, pos_ - 1 - start);
        ++pos_;
        if (pos_ + nameLength >= end_ || s_.substr(pos_, nameLength) != tag) return false;
        pos_ += nameLength;
        skipWhitespace();
        if (pos_ >= end_ || s_[pos_] != '>') return false;
        ++pos_;
        return true;
    }

    std::string_view s_;
    std::size_t end_;
    std::size_t pos_ = 0;
    std::vector<char> path_;      // open <plist> ('p'), <array> ('a') and <dict> ('d') tags
    struct Parent {
        char kind;                 // 'a' or 'd'
        std::uint64_t keys = 0;    // a dictionary's keys so far
    };
    std::vector<Parent> parents_;   // the containers from the root to where values go
    bool rootSeen_ = false;
    bool hasContent_ = false;     // a value tag since the last <plist>
    bool keyPending_ = false;
    std::size_t pendingKeyBytes_ = 0;
    PropertyListBudget budget_;
};

} // namespace

bool xmlPropertyListWithinLimits(std::string_view text, const PropertyListLimits& limits) {
    return XmlOutline(text, limits).withinLimits();
}

} // namespace platform
