#include "core/finders/file_digest.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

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
                                   std::int64_t length, std::span<unsigned char> buffer) {
    if (offset < 0 || length < 0 || buffer.empty() || !matches(fd, expected)) return std::nullopt;
    if (::lseek(fd, offset, SEEK_SET) != offset) return std::nullopt;
    ::posix_fadvise(fd, offset, length, POSIX_FADV_SEQUENTIAL);
    Sha256 sha;
    for (std::int64_t left = length; left > 0;) {
        auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
        std::int64_t got = readFully(fd, buffer.data(), want);
        if (got != static_cast<std::int64_t>(want)) return std::nullopt;   // failed or cut short
        sha.update(buffer.data(), want);
        left -= got;
    }
    // Changed while being read: what was read may mix old and new content.
    if (!matches(fd, expected)) return std::nullopt;
    return sha.finish();
}

} // namespace finders
