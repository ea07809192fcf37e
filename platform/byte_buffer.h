#pragma once
// A block of bytes that grows at its end by doubling: the text of a file
// being written, formatted straight into it. A large block grows by realloc,
// which moves its pages without copying them.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vb {

class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer() { std::free(data_); }
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // Room for n more bytes at the end: write them there, then advance(n).
    char* room(size_t n)
    {
        if (capacity_ - size_ < n)
            grow(n);
        return data_ + size_;
    }
    void advance(size_t n) { size_ += n; }
    void reserve(size_t n) { room(n); }

    void append(const char* bytes, size_t n)
    {
        std::memcpy(room(n), bytes, n);
        size_ += n;
    }
    void append(char c) { *room(1) = c, ++size_; }

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](size_t i) const { return data_[i]; }

    void clear() { size_ = 0; } // keeps the block for the next bytes
    void release()
    {
        std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

private:
    void grow(size_t n)
    {
        size_t capacity = capacity_ ? capacity_ : 64 * 1024;
        while (capacity - size_ < n)
            capacity *= 2;
        void* data = std::realloc(data_, capacity);
        if (!data)
            throw std::bad_alloc();
        data_ = static_cast<char*>(data);
        capacity_ = capacity;
    }

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace vb
