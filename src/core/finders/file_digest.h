#pragma once
// SHA-256 (FIPS 180-4) of file contents, read in whole chunks with short reads completed, and
// only while the file is still the one the walk saw. Only the data is read: holes are skipped
// (see ContentDigest for how they count).
#include <array>
#include <cstdint>
#include <memory>
#include <openssl/types.h>
#include <optional>
#include <span>
#include <string>

#include "core/finders/file_reads.h"
#include "core/finders/stop_check.h"

namespace finders {

using Digest = std::array<unsigned char, 32>;

class Sha256 {
public:
    Sha256();
    void update(const unsigned char* bytes, std::size_t count);
    Digest finish();

private:
    struct Free { void operator()(EVP_MD_CTX* context) const; };
    std::unique_ptr<EVP_MD_CTX, Free> context_;
};

// 64 lowercase hexadecimal digits.
std::string hex(const Digest& digest);

// Reads up to `count` bytes at the current offset, retrying interrupted and short reads until
// `count` bytes or the end of the file; -1 on a read error.
std::int64_t readFully(const FileReads& file, unsigned char* into, std::size_t count);
std::int64_t readFully(int fd, unsigned char* into, std::size_t count);

// What the walk recorded of a file; a file that no longer matches is not digested.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t logicalSize = 0;
    std::int64_t modifiedNs = 0;
};

// Why a span gave no digest.
enum class Unread : unsigned char {
    none,              // it gave one
    failed,            // not a regular file, or a read failed or ended early
    changed,           // not the file the walk saw, before or after reading
    beyondAllocation,  // it claims more data than it may be read for (see `mayRead`)
    stopped,           // the stop check said so
};

struct SpanDigest {
    std::optional<Digest> digest;
    Unread why = Unread::none;   // when there is no digest

    explicit operator bool() const { return digest.has_value(); }
    const Digest& operator*() const { return *digest; }
    bool operator==(const SpanDigest&) const = default;
};

// The ContentDigest of bytes [offset, offset + length) of the open `file`, where the span must
// lie within the file: its data extents are read, its holes counted as zeros without reading.
// At most `mayRead` bytes are read: a span whose data, as the file system tells it, is longer
// gives no digest (beyondAllocation) before that data is read, so a file system that reports
// every byte as data (no hole reporting) cannot have zeros read without end. No digest either
// when the file is not a regular file matching `expected` before and after reading, when a read
// fails or ends early, or when `stop` says so (asked before every read and every extent).
// `buffer` is scratch space.
SpanDigest digestOfSpan(const FileReads& file, const FileIdentity& expected, std::int64_t offset,
                        std::int64_t length, std::int64_t mayRead, std::span<unsigned char> buffer,
                        const StopCheck& stop = {});
// The same on the open descriptor `fd`, told to read ahead.
SpanDigest digestOfSpan(int fd, const FileIdentity& expected, std::int64_t offset, std::int64_t length,
                        std::int64_t mayRead, std::span<unsigned char> buffer, const StopCheck& stop = {});

} // namespace finders
