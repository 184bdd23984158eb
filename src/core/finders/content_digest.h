#pragma once
// The digest of a span of file content fed in order as data and as runs of zeros (holes), at a
// cost that follows the data, not the span's length.
//
// The span is cut into blocks of `blockSize` bytes counted from its start. While no whole block
// is all zeros, the digest is plain SHA-256 of the bytes. From the first whole block of zeros on,
// the content is encoded instead: every whole block of zeros, read or a hole alike, is counted
// rather than hashed, so a file with a hole and one with zeros written there get the same digest,
// while any difference in content still gives another. The encoding:
//
//   blockSize zero bytes, the span's length, the length of the prefix before the first zero
//   block (64-bit little endian each), SHA-256 of that prefix, then for each following block in
//   order either 'D' and its bytes (whole, or the span's shorter last block) or, for each run of
//   whole zero blocks, 'Z' and the run's block count.
//
// It is exact: the encoding can be read back into the content, and it starts with a whole block
// of zeros, which plain content never has, so it cannot be mistaken for plain bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/finders/file_digest.h"

namespace finders {

class ContentDigest {
public:
    static constexpr std::size_t blockSize = 4096;

    explicit ContentDigest(std::int64_t spanLength);

    // The next bytes of the span.
    void addData(const unsigned char* bytes, std::size_t count);
    // The next `count` bytes of the span are zeros.
    void addZeros(std::int64_t count);
    // Absent unless exactly the span's length was added.
    std::optional<Digest> finish();

private:
    // Where the block holding the next byte ends.
    std::int64_t blockEnd() const;
    void addBlock(const unsigned char* bytes, std::size_t count, std::int64_t start);
    void addZeroBlocks(std::int64_t count, std::int64_t start);
    void flushZeroRun();
    bool fits(std::int64_t count);

    const std::int64_t length_;
    std::int64_t added_ = 0;
    bool overrun_ = false;
    Sha256 plain_;
    std::optional<Sha256> encoded_;
    std::int64_t zeroRun_ = 0;                       // whole zero blocks not yet written out
    std::array<unsigned char, blockSize> partial_{};  // a block being assembled across calls
    std::size_t filled_ = 0;
};

} // namespace finders
