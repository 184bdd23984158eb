/*
 * Hashes spans of open files with OpenSSL SHA-256, reading only through FileReads. digestOfSpan
 * first checks the file against the walk's FileIdentity. It then alternates SEEK_DATA and
 * SEEK_HOLE to find each extent, counting holes as zeros in ContentDigest and reading data in
 * buffer-sized pieces through readFully. It checks the identity again after the last read. Each
 * way it can fail yields an Unread reason instead of a digest.
 */
#include "core/finders/file_digest.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "core/finders/content_digest.h"

namespace finders {

void Sha256::Free::operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    // Construction throws unless a context exists and is set up for SHA-256, so every Sha256 holds
    // a ready context.
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 unavailable");
}

void Sha256::update(const unsigned char* bytes, std::size_t count) {
    EVP_DigestUpdate(context_.get(), bytes, count);
}

Digest Sha256::finish() {
    Digest out{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_.get(), out.data(), &length);
    return out;
}

std::string hex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::int64_t readFully(const FileReads& file, unsigned char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = file.read(into + done, count - done);
        if (got < 0) {
            // An interrupted read retries without losing progress; a zero read means end of file,
            // so the count returned may fall short of `count`.
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t readFully(int fd, unsigned char* into, std::size_t count) {
    return readFully(DescriptorReads(fd), into, count);
}

namespace {

bool matches(const FileReads& file, const FileIdentity& expected) {
    struct stat st {};
    // The modification time is compared as nanoseconds since the epoch, the unit FileIdentity
    // records.
    return file.status(st) == 0 && S_ISREG(st.st_mode) && st.st_dev == expected.device
        && st.st_ino == expected.inode && st.st_size == expected.logicalSize
        && st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec == expected.modifiedNs;
}

SpanDigest none(Unread why) { return {std::nullopt, why}; }

} // namespace

SpanDigest digestOfSpan(const FileReads& file, const FileIdentity& expected, std::int64_t offset,
                        std::int64_t length, std::int64_t mayRead, std::span<unsigned char> buffer,
                        const StopCheck& stop) {
    if (offset < 0 || length < 0 || buffer.empty()) return none(Unread::failed);
    if (!matches(file, expected)) return none(Unread::changed);
    // Written as a subtraction so that offset + length cannot overflow before the check.
    if (length > expected.logicalSize - offset) return none(Unread::failed);   // past the end of the file
    const std::int64_t end = offset + length;
    ContentDigest digest(length);
    std::int64_t read = 0;
    for (std::int64_t at = offset; at < end;) {
        if (stop && stop()) return none(Unread::stopped);
        // The next extent of data, and the hole before it.
        std::int64_t data = file.seek(at, SEEK_DATA), hole = end;
        // With no hole reporting, the data runs to `end`, so the mayRead check below bounds the
        // whole rest of the span.
        if (data < 0 && errno == EINVAL) {
            data = at;   // holes not told apart here: everything is data
        } else if (data < 0) {
            if (errno != ENXIO) return none(Unread::failed);
            data = end;  // only a hole up to the end
        } else if (data < end) {
            hole = file.seek(data, SEEK_HOLE);
            if (hole <= data) return none(Unread::changed);   // changed between the two questions
        }
        // An extent reaching past the span counts only up to `end`: for a span [0, 4 MiB) with
        // data at 1 MiB and a hole at 6 MiB, [1 MiB, 4 MiB) is read.
        data = std::min(data, end);
        hole = std::min(hole, end);
        // SEEK_DATA answering before `at` means the layout moved during the read.
        if (data < at) return none(Unread::changed);
        // Judged on what the file system claims, before reading any of it.
        if (hole - data > mayRead - read) return none(Unread::beyondAllocation);
        digest.addZeros(data - at);
        at = data;
        // The seek is needed because lseek with SEEK_HOLE left the offset at the hole.
        if (at < hole && file.seek(at, SEEK_SET) != at) return none(Unread::failed);
        while (at < hole) {
            if (stop && stop()) return none(Unread::stopped);
            auto want = static_cast<std::size_t>(std::min<std::int64_t>(hole - at, static_cast<std::int64_t>(buffer.size())));
            std::int64_t got = readFully(file, buffer.data(), want);
            if (got != static_cast<std::int64_t>(want)) return none(Unread::failed);   // failed or cut short
            digest.addData(buffer.data(), want);
            at += got;
            read += got;
        }
    }
    // Changed while being read: what was read may mix old and new content.
    if (!matches(file, expected)) return none(Unread::changed);
    auto out = digest.finish();
    // An absent result from ContentDigest is reported as a failed read.
    if (!out) return none(Unread::failed);
    return {out, Unread::none};
}

SpanDigest digestOfSpan(int fd, const FileIdentity& expected, std::int64_t offset, std::int64_t length,
                        std::int64_t mayRead, std::span<unsigned char> buffer, const StopCheck& stop) {
    ::posix_fadvise(fd, offset, length, POSIX_FADV_SEQUENTIAL);
    // Sequential read-ahead is advised on the span first; its result is ignored.
    return digestOfSpan(DescriptorReads(fd), expected, offset, length, mayRead, buffer, stop);
}

} // namespace finders
