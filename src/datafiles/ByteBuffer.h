// An uninitialised, shrinkable byte block: the one buffer a data file is read into.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

class ByteBuffer {
public:
    ByteBuffer() = default;
    // Throws std::bad_alloc. The bytes are not zeroed: the file read overwrites them anyway.
    static ByteBuffer allocate(std::size_t size);

    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

    // Gives the memory past newSize back, without copying when the allocator can.
    void shrink(std::size_t newSize);
    // Throws std::bad_alloc; the first size() bytes are kept.
    void grow(std::size_t newSize);

private:
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> data_;
    std::size_t size_ = 0;
};
