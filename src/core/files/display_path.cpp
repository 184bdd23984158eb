#include "core/files/display_path.h"

#include "core/files/utf8_text.h"

namespace {
constexpr std::string_view replacement = "\xEF\xBF\xBD";
}

namespace Fmt {

std::string readable(std::string_view bytes) {
    const std::string text = decodeUtf8Lossy(bytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += replacement;
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += replacement;  // U+0080 to U+009F, the other control characters
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string homeAbbreviated(std::string_view path, std::string_view home) {
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    if (home.empty() || home == "/" || home.front() != '/') return std::string(path);
    if (!path.starts_with(home) || (path.size() > home.size() && path[home.size()] != '/')) return std::string(path);
    return "~" + std::string(path.substr(home.size()));
}

} // namespace Fmt
