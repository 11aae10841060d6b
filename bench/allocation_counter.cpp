#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

std::atomic<std::size_t> allocations{0};

// Windows' C runtime has no aligned_alloc; its aligned blocks are freed by _aligned_free.
void* aligned_block(std::size_t size, std::size_t alignment) {
#ifdef _WIN32
    return _aligned_malloc(size, alignment);
#else
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void free_aligned_block(void* p) {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

}  // namespace

std::size_t allocation_count() {
    return allocations.load(std::memory_order_relaxed);
}

// The other forms of operator new (array, nothrow) reach this one through the library's
// defaults; the aligned forms are replaced as well because Eigen's fixed-size types may use
// them.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = aligned_block(size == 0 ? 1 : size, static_cast<std::size_t>(alignment))) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept {
    free_aligned_block(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    free_aligned_block(p);
}
