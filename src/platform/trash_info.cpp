/*
 * Builds the text of a freedesktop .trashinfo file, percent-encoding the original path byte by
 * byte.
 */
#include "platform/trash_info.h"

namespace platform {

std::string encodeTrashPath(const std::string& absolutePath) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(absolutePath.size());
    for (unsigned char c : absolutePath) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // The high nibble comes first, then the low one: a space (0x20) becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string trashInfoText(const std::string& absolutePath, std::time_t deletedAt) {
    std::tm local{};
    ::localtime_r(&deletedAt, &local);
    char date[32];
    // The stamp carries no time zone, and its 19 characters fit the 32-byte buffer.
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + encodeTrashPath(absolutePath) + "\nDeletionDate=" + date + "\n";
}

} // namespace platform
