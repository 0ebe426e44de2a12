#include "datafiles/ByteBuffer.h"

#include <new>

ByteBuffer ByteBuffer::allocate(std::size_t size) {
    ByteBuffer b;
    b.grow(size);
    return b;
}

void ByteBuffer::shrink(std::size_t newSize) {
    if (newSize >= size_)
        return;
    if (newSize == 0) {
        data_.reset();
        size_ = 0;
        return;
    }
    // A failed shrink leaves the larger block, which is still valid.
    if (void* p = std::realloc(data_.get(), newSize)) {
        data_.release();
        data_.reset(static_cast<char*>(p));
    }
    size_ = newSize;
}

void ByteBuffer::grow(std::size_t newSize) {
    if (newSize <= size_)
        return;
    void* p = std::realloc(data_.get(), newSize);
    if (!p)
        throw std::bad_alloc();
    data_.release();
    data_.reset(static_cast<char*>(p));
    size_ = newSize;
}
