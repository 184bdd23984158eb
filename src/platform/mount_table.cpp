/*
 * Parses mountinfo text into a table that can be searched in two ways. The constructor splits the
 * text into lines, and mountIn turns each line into a Mount through fieldsOf, numberIn, unescaped
 * and fuseMaker; lines it cannot read are dropped. mounts_ is then sorted by id for byId, and
 * byPoint_ holds indices into mounts_ sorted by mount point for pointAtOrBelow. Both lookups are
 * binary searches and rely on mounts_ staying unchanged after construction.
 */
#include "platform/mount_table.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

// The kernel writes a space, tab, line break and backslash in a path as \ooo.
std::string unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits, the first at most 3, is decoded, so the
        // value fits one byte: "\040" becomes 4 × 8 = 32, a space. Any other backslash is copied
        // as it is.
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

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto space = line.find(' ');
        // A space at the front yields an empty field, which is skipped, so a run of spaces
        // separates like a single one.
        if (space != 0) fields.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return fields;
}

template <class Number>
std::optional<Number> numberIn(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12a", an empty field and a value too large for Number
    // all give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isFuse(std::string_view type) { return type == "fuse" || type == "fuseblk" || type.starts_with("fuse."); }

// The user a FUSE file system names in its options ("rw,user_id=1000,group_id=1000").
std::optional<uid_t> fuseMaker(std::string_view options) {
    while (!options.empty()) {
        const auto comma = options.find(',');
        const std::string_view option = options.substr(0, comma);
        // The first user_id= option decides: "rw,user_id=1000,group_id=1000" gives 1000, while
        // "user_id=x" gives nothing.
        if (option.starts_with("user_id=")) return numberIn<uid_t>(option.substr(8));
        if (comma == std::string_view::npos) break;
        options.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

// One line: mount id, parent id, major:minor, root, mount point, mount options, optional fields,
// "-", file system type, source, super options.
std::optional<Mount> mountIn(std::string_view line) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.size() < 7) return std::nullopt;
    // The optional fields start at index 6 and vary in count, so the "-" that ends them is
    // searched for; the type, source and super options follow it.
    const auto separator = std::find(fields.begin() + 6, fields.end(), std::string_view("-"));
    // In "36 35 98:0 /a /b rw master:1 - ext3 /dev/root rw" the separator is field 7 of 11,
    // leaving 4 from it. A line with no "-" leaves 0 and is dropped.
    if (fields.end() - separator < 4) return std::nullopt;
    const auto id = numberIn<std::uint64_t>(fields[0]);
    if (!id || fields[4].empty() || fields[4].front() != '/') return std::nullopt;
    Mount mount;
    mount.id = *id;
    mount.point = unescaped(fields[4]);
    mount.type = unescaped(separator[1]);
    // separator[3] holds the super options, where a FUSE mount names its user.
    mount.maker = isFuse(mount.type) ? fuseMaker(separator[3]) : std::optional<uid_t>(0);
    return mount;
}

} // namespace

MountTable::MountTable(std::string_view mountinfo) {
    while (!mountinfo.empty()) {
        const auto end = mountinfo.find('\n');
        if (auto mount = mountIn(mountinfo.substr(0, end))) mounts_.push_back(std::move(*mount));
        if (end == std::string_view::npos) break;
        mountinfo.remove_prefix(end + 1);
    }
    // byPoint_ is filled only after this sort, because it stores positions in the sorted vector.
    std::sort(mounts_.begin(), mounts_.end(), [](const Mount& a, const Mount& b) { return a.id < b.id; });
    byPoint_.resize(mounts_.size());
    for (std::uint32_t i = 0; i < byPoint_.size(); ++i) byPoint_[i] = i;
    std::sort(byPoint_.begin(), byPoint_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return mounts_[a].point < mounts_[b].point; });
}

const Mount* MountTable::byId(std::uint64_t id) const {
    const auto below = [](const Mount& mount, std::uint64_t key) { return mount.id < key; };
    const auto found = std::lower_bound(mounts_.begin(), mounts_.end(), id, below);
    return found != mounts_.end() && found->id == id ? &*found : nullptr;
}

bool MountTable::pointAtOrBelow(const std::string& path) const {
    const auto firstFrom = [&](const std::string& key) {
        return std::lower_bound(byPoint_.begin(), byPoint_.end(), key,
                                [&](std::uint32_t i, const std::string& k) { return mounts_[i].point < k; });
    };
    if (const auto at = firstFrom(path); at != byPoint_.end() && mounts_[*at].point == path) return true;
    // The points below `path` all begin with it and a slash, and so sort together from there.
    const std::string prefix = path.ends_with('/') ? path : path + "/";
    // For "/home", the search for "/home/" lands on "/home/u/usb" if that exists, which starts
    // with the prefix. "/home2" sorts after every "/home/" entry and fails starts_with. For "/"
    // the prefix stays "/", so any mount answers true.
    const auto next = firstFrom(prefix);
    return next != byPoint_.end() && mounts_[*next].point.starts_with(prefix);
}

} // namespace platform
