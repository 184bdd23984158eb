#pragma once
// Compact append-only storage for the walk's records: elements never move once written, so other
// threads may read an element handed to them (through a mutex) while more are appended.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace finders {

// Elements in fixed chunks; the chunk table is sized once, so it is never reallocated either.
template <typename T, unsigned ChunkBits = 12, std::size_t MaxChunks = std::size_t(1) << 16>
class ChunkedStore {
public:
    static constexpr std::size_t chunkSize = std::size_t(1) << ChunkBits;

    ChunkedStore() : chunks_(new T*[MaxChunks]) {}
    ~ChunkedStore() { clear(); }
    ChunkedStore(ChunkedStore&& other) noexcept
        : chunks_(std::move(other.chunks_)), size_(other.size_), allocated_(other.allocated_) {
        other.size_ = other.allocated_ = 0;
    }
    ChunkedStore& operator=(ChunkedStore&& other) noexcept {
        if (this != &other) {
            clear();
            chunks_ = std::move(other.chunks_);
            size_ = other.size_;
            allocated_ = other.allocated_;
            other.size_ = other.allocated_ = 0;
        }
        return *this;
    }

    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return chunks_[i >> ChunkBits][i & (chunkSize - 1)]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (chunkSize - 1)]; }

    std::size_t push_back(const T& value) {
        if (size_ == allocated_ * chunkSize) {
            if (allocated_ == MaxChunks) throw std::length_error("ChunkedStore full");
            chunks_[allocated_++] = new T[chunkSize];
        }
        (*this)[size_] = value;
        return size_++;
    }

    // Keeps the first `count` elements and releases the chunks no longer needed.
    void truncate(std::size_t count) {
        if (count >= size_) return;
        size_ = count;
        std::size_t needed = (count + chunkSize - 1) >> ChunkBits;
        while (allocated_ > needed) delete[] chunks_[--allocated_];
    }

private:
    void clear() {
        while (allocated_ > 0) delete[] chunks_[--allocated_];
        size_ = 0;
    }

    std::unique_ptr<T*[]> chunks_;
    std::size_t size_ = 0;
    std::size_t allocated_ = 0;
};

// Names copied into large blocks, NUL-terminated; the pointers stay valid for the arena's life.
class NameArena {
public:
    const char* add(std::string_view name) {
        std::size_t need = name.size() + 1;
        if (blocks_.empty() || used_ + need > blockCapacity_) {
            blockCapacity_ = std::max<std::size_t>(blockSize, need);
            blocks_.emplace_back(new char[blockCapacity_]);
            used_ = 0;
        }
        char* out = blocks_.back().get() + used_;
        std::memcpy(out, name.data(), name.size());
        out[name.size()] = '\0';
        used_ += need;
        return out;
    }

private:
    static constexpr std::size_t blockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t blockCapacity_ = 0;
};

} // namespace finders
