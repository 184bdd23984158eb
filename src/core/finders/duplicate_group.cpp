/*
 * Measures what a group of identical files wastes and gives each group a random identifier.
 * wastedBytes counts distinct data by device and inode, so hard links to one data count once. It
 * then multiplies the group's size by the copies beyond the first. newId draws sixteen random
 * bytes and formats them as a version 4 UUID.
 */
#include "core/finders/duplicate_group.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <openssl/rand.h>
#include <random>
#include <utility>
#include <vector>

std::int64_t DuplicateGroup::wastedBytes() const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> known;
    std::int64_t copies = 0;
    for (const FileEntry& file : files) {
        if (file.data.known()) known.push_back({file.data.device, file.data.inode});
        else ++copies;
    }
    std::sort(known.begin(), known.end());
    // Sorting first lets unique collapse every repeated pair: three links to one inode plus two
    // unknown entries give copies 2 + 1 = 3, wasting 2 × size.
    copies += std::unique(known.begin(), known.end()) - known.begin();
    if (copies < 2) return 0;
    std::int64_t out;
    if (__builtin_mul_overflow(size, copies - 1, &out))
        return size > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return out;
}

std::string DuplicateGroup::newId() {
    std::array<unsigned char, 16> bytes{};
    // When OpenSSL's generator fails, std::random_device fills the bytes instead; the version and
    // variant bits are set either way.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                  bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
