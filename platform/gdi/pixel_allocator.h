// Inside the platform layer: where bitmap pixels are allocated. Large buffers get a mapping of their own.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace platform::gdi {

// A back buffer of a large window is tens of megabytes, and each deal makes a new one before
// the old one goes. From the heap, the freed buffer's pages could stay with the process
// (the C library keeps such blocks for later); a mapping of its own is given back to the
// system when the buffer is freed. Small buffers come from the heap as usual.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    static constexpr size_t MAPPED_FROM_BYTES = size_t(1) << 20;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        void* memory = bytes >= MAPPED_FROM_BYTES
                           ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                           : std::malloc(bytes);
        if (memory == MAP_FAILED || memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pixels, size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes >= MAPPED_FROM_BYTES) munmap(pixels, bytes);
        else std::free(pixels);
    }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const { return true; }
};

}  // namespace platform::gdi
