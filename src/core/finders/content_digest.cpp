/*
 * Feeds a span's content, in order, into a digest. addData and addZeros cut their input at the
 * block ends that blockEnd gives, and build partial blocks in partial_. addBlock sends every whole
 * all-zero block to addZeroBlocks. On first use, addZeroBlocks starts the encoded hash, then
 * counts the run. flushZeroRun writes a pending run before the next data block, and again at
 * finish. added_ counts the bytes accepted, and filled_ counts the bytes of the current block held
 * in partial_.
 */
#include "core/finders/content_digest.h"

#include <algorithm>
#include <cstring>

namespace finders {

namespace {

bool allZeros(const unsigned char* bytes, std::size_t count) {
    // The buffer is compared with itself shifted by one, so every byte equals the next one, and
    // the first is zero. A count of 0 is false.
    return count > 0 && bytes[0] == 0 && std::memcmp(bytes, bytes + 1, count - 1) == 0;
}

void addNumber(Sha256& sha, std::uint64_t value) {
    unsigned char bytes[8];
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(value & 0xff);
        value >>= 8;
    }
    sha.update(bytes, sizeof bytes);
}

} // namespace

ContentDigest::ContentDigest(std::int64_t spanLength) : length_(std::max<std::int64_t>(spanLength, 0)) {}

std::int64_t ContentDigest::blockEnd() const {
    const auto block = static_cast<std::int64_t>(blockSize);
    const std::int64_t start = added_ - added_ % block;
    // Example with a length of 10000: added_ 5000 gives an end of 8192. added_ 9000 gives the
    // shorter last block, which ends at 10000.
    return start > length_ - block ? length_ : start + block;
}

bool ContentDigest::fits(std::int64_t count) {
    // overrun_ sticks: after one oversized add, later adds are ignored and finish returns nothing.
    if (count < 0 || count > length_ - added_) overrun_ = true;
    return !overrun_;
}

void ContentDigest::addData(const unsigned char* bytes, std::size_t count) {
    // The count is clamped so that casting it to int64 cannot turn negative.
    if (!fits(static_cast<std::int64_t>(std::min<std::size_t>(count, INT64_MAX)))) return;
    while (count > 0) {
        const std::int64_t start = added_ - static_cast<std::int64_t>(filled_);
        const auto room = static_cast<std::size_t>(blockEnd() - added_);
        const std::size_t take = std::min(count, room);
        // Here the caller's bytes cover a whole block from its start, so they are hashed without a
        // copy.
        if (filled_ == 0 && take == room) {
            addBlock(bytes, take, start);   // a whole block straight from the caller's bytes
        } else {
            std::memcpy(partial_.data() + filled_, bytes, take);
            filled_ += take;
            if (take == room) {
                addBlock(partial_.data(), filled_, start);
                filled_ = 0;
            }
        }
        added_ += static_cast<std::int64_t>(take);
        bytes += take;
        count -= take;
    }
}

void ContentDigest::addZeros(std::int64_t count) {
    if (!fits(count)) return;
    const auto block = static_cast<std::int64_t>(blockSize);
    while (count > 0) {
        const std::int64_t room = blockEnd() - added_;
        // Counting is only possible at a block boundary with at least one whole block left.
        if (filled_ == 0 && room == block && count >= block) {
            // Whole blocks of zeros are counted, never touched: a hole of any length costs the same.
            const std::int64_t blocks = count / block;
            addZeroBlocks(blocks, added_);
            added_ += blocks * block;
            count -= blocks * block;
            continue;
        }
        const std::int64_t start = added_ - static_cast<std::int64_t>(filled_);
        const auto take = static_cast<std::size_t>(std::min(count, room));
        std::memset(partial_.data() + filled_, 0, take);
        filled_ += take;
        added_ += static_cast<std::int64_t>(take);
        count -= static_cast<std::int64_t>(take);
        if (static_cast<std::int64_t>(take) == room) {
            addBlock(partial_.data(), filled_, start);
            filled_ = 0;
        }
    }
}

void ContentDigest::addBlock(const unsigned char* bytes, std::size_t count, std::int64_t start) {
    // Zeros that were read count the same as a hole. A short last block of zeros goes out as 'D'
    // data.
    if (count == blockSize && allZeros(bytes, count)) {
        addZeroBlocks(1, start);
        return;
    }
    if (!encoded_) {
        plain_.update(bytes, count);
        return;
    }
    // The pending zero run is written first, so the encoding keeps the blocks in order.
    flushZeroRun();
    const unsigned char tag = 'D';
    encoded_->update(&tag, 1);
    encoded_->update(bytes, count);
}

void ContentDigest::addZeroBlocks(std::int64_t count, std::int64_t start) {
    if (!encoded_) {
        // The first whole block of zeros: what came before is folded in as its own digest.
        const Digest prefix = plain_.finish();
        encoded_.emplace();
        const std::array<unsigned char, blockSize> zeros{};
        encoded_->update(zeros.data(), zeros.size());
        addNumber(*encoded_, static_cast<std::uint64_t>(length_));
        // start is the prefix length, which is always a multiple of blockSize.
        addNumber(*encoded_, static_cast<std::uint64_t>(start));
        encoded_->update(prefix.data(), prefix.size());
    }
    zeroRun_ += count;
}

void ContentDigest::flushZeroRun() {
    if (zeroRun_ == 0) return;
    const unsigned char tag = 'Z';
    encoded_->update(&tag, 1);
    addNumber(*encoded_, static_cast<std::uint64_t>(zeroRun_));
    zeroRun_ = 0;
}

std::optional<Digest> ContentDigest::finish() {
    if (overrun_ || added_ != length_) return std::nullopt;
    if (!encoded_) return plain_.finish();
    flushZeroRun();
    return encoded_->finish();
}

} // namespace finders
