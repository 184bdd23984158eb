#include "platform/mount_points.h"

#include <cerrno>
#include <string_view>

#include "platform/file_io.h"
#include "platform/item_location.h"

namespace platform {

namespace {

// Far above the table of any real machine, even one running many containers.
constexpr std::size_t maxTableBytes = 64u << 20;

// The kernel writes a space, tab, line break and backslash in a path as \ooo.
std::string unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out.push_back(char((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

} // namespace

std::vector<std::string> mountPointsIn(const std::string& mountinfo) {
    // Each line: mount id, parent id, major:minor, root, mount point, then options and more.
    std::vector<std::string> points;
    std::string_view rest = mountinfo;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        for (int field = 0; field < 4 && !line.empty(); ++field) {
            const auto space = line.find(' ');
            line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        }
        const std::string_view point = line.substr(0, line.find(' '));
        if (!point.empty() && point.front() == '/') points.push_back(unescaped(point));
    }
    return points;
}

bool holdsMountPoint(int folderFd, const std::string& name) {
    int error = 0;
    const auto folder = pathOfOpen(folderFd, error);
    // A folder removed meanwhile holds nothing to carry along: the move then fails on its own.
    if (!folder) return error != ENOENT;
    const auto table = readSmallFile("/proc/self/mountinfo", maxTableBytes);
    if (!table || table->size() >= maxTableBytes) return true;
    const std::string item = (*folder == "/" ? "" : *folder) + "/" + name;
    for (const std::string& point : mountPointsIn(*table)) {
        if (point.size() < item.size() || point.compare(0, item.size(), item) != 0) continue;
        if (point.size() == item.size() || point[item.size()] == '/') return true;
    }
    return false;
}

} // namespace platform
