// Uninitialised, resizable blocks of plain values: the one buffer a data file is read into and
// the offsets of its lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Gives the block huge pages where that helps (large blocks, and only where supported):
// filling a 57 MB dictionary buffer then costs a few dozen page faults instead of thousands.
void adviseLargeBlock(void* data, std::size_t bytes);

template <class T>
class RawBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    RawBuffer() = default;
    RawBuffer(RawBuffer&& other) noexcept
        : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
    RawBuffer& operator=(RawBuffer&& other) noexcept {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    // Throws std::bad_alloc. The values are not initialised: they are overwritten anyway.
    static RawBuffer allocate(std::size_t size) {
        RawBuffer b;
        b.grow(size);
        return b;
    }

    T* data() { return data_.get(); }
    const T* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return data_.get()[i]; }
    const T& operator[](std::size_t i) const { return data_.get()[i]; }

    // Gives the memory past newSize back, without copying where the allocator can.
    void shrink(std::size_t newSize) {
        if (newSize >= size_)
            return;
        if (newSize == 0) {
            data_.reset();
        } else if (void* p = std::realloc(data_.get(), newSize * sizeof(T))) {
            (void)data_.release();
            data_.reset(static_cast<T*>(p));
        } // else the larger block stays, which is just as good
        size_ = newSize;
    }

    // Throws std::bad_alloc; the first size() values are kept.
    void grow(std::size_t newSize) {
        if (newSize <= size_)
            return;
        if (newSize > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        void* p = std::realloc(data_.get(), newSize * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        (void)data_.release();
        data_.reset(static_cast<T*>(p));
        adviseLargeBlock(p, newSize * sizeof(T));
        size_ = newSize;
    }

private:
    struct Free {
        void operator()(T* p) const { std::free(p); }
    };
    std::unique_ptr<T, Free> data_;
    std::size_t size_ = 0;
};

using ByteBuffer = RawBuffer<char>;
