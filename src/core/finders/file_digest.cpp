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

std::int64_t readFully(int fd, unsigned char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd, into + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

namespace {

bool matches(int fd, const FileIdentity& expected) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == expected.device
        && st.st_ino == expected.inode && st.st_size == expected.logicalSize
        && st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec == expected.modifiedNs;
}

} // namespace

std::optional<Digest> digestOfSpan(int fd, const FileIdentity& expected, std::int64_t offset,
                                   std::int64_t length, std::span<unsigned char> buffer, const StopCheck& stop) {
    if (offset < 0 || length < 0 || buffer.empty() || !matches(fd, expected)) return std::nullopt;
    if (length > expected.logicalSize - offset) return std::nullopt;   // past the end of the file
    const std::int64_t end = offset + length;
    ::posix_fadvise(fd, offset, length, POSIX_FADV_SEQUENTIAL);
    ContentDigest digest(length);
    for (std::int64_t at = offset; at < end;) {
        if (stop && stop()) return std::nullopt;
        // The next extent of data, and the hole before it.
        std::int64_t data = ::lseek(fd, at, SEEK_DATA), hole = end;
        if (data < 0 && errno == EINVAL) {
            data = at;   // holes not told apart here: everything is data
        } else if (data < 0) {
            if (errno != ENXIO) return std::nullopt;
            data = end;  // only a hole up to the end
        } else if (data < end) {
            hole = ::lseek(fd, data, SEEK_HOLE);
            if (hole <= data) return std::nullopt;   // changed between the two questions
        }
        data = std::min(data, end);
        hole = std::min(hole, end);
        if (data < at) return std::nullopt;
        digest.addZeros(data - at);
        at = data;
        if (at < hole && ::lseek(fd, at, SEEK_SET) != at) return std::nullopt;
        while (at < hole) {
            if (stop && stop()) return std::nullopt;
            auto want = static_cast<std::size_t>(std::min<std::int64_t>(hole - at, static_cast<std::int64_t>(buffer.size())));
            std::int64_t got = readFully(fd, buffer.data(), want);
            if (got != static_cast<std::int64_t>(want)) return std::nullopt;   // failed or cut short
            digest.addData(buffer.data(), want);
            at += got;
        }
    }
    // Changed while being read: what was read may mix old and new content.
    if (!matches(fd, expected)) return std::nullopt;
    return digest.finish();
}

} // namespace finders
