// Inside the platform layer: where bitmap pixels are allocated. Large buffers get a mapping of their own.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace platform::gdi {

// A back buffer of a large window is tens of megabytes, and each deal makes a new one before
// the old one goes. From the heap, the freed buffer's pages could stay with the process
// (the C library keeps such blocks for later); a mapping of its own is given back to the
// system when the buffer is freed. (Before the old one goes, the new one, untouched, takes
// its pages: gdi_objects.cpp's handOverPixels.) Smaller buffers (a window of an ordinary size) come from
// the heap, where the next deal reuses their pages at no cost. Either way the memory comes
// zeroed (a new bitmap is black), so the elements are not written again.
template <typename T>
struct PixelAllocator {
    using value_type = T;
    static constexpr size_t MAPPED_FROM_BYTES = size_t(16) << 20;

    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}

    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        void* memory = nullptr;
        if (bytes >= MAPPED_FROM_BYTES) {
            memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED) memory = nullptr;
        } else {
            memory = std::calloc(count, sizeof(T));
        }
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* pixels, size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes >= MAPPED_FROM_BYTES) munmap(pixels, bytes);
        else std::free(pixels);
    }
    // A new element keeps the zero it was allocated with.
    template <typename U>
    void construct(U* element) {
        ::new (static_cast<void*>(element)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* element, Arguments&&... arguments) {
        ::new (static_cast<void*>(element)) U(std::forward<Arguments>(arguments)...);
    }
    template <typename U>
    bool operator==(const PixelAllocator<U>&) const { return true; }
};

}  // namespace platform::gdi
