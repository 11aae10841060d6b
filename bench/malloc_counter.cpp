// allocation_count() for a program that must see Eigen's dynamic matrices too: those take their
// memory from malloc, beside operator new, and are invisible to allocation_counter.cpp. Every
// entry to glibc's heap is counted here instead, operator new included (libstdc++'s calls
// malloc), by defining the C allocation functions in the program over glibc's own.

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "bench/allocation_counter.h"

extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
}

namespace {

std::atomic<std::size_t> allocations{0};

void count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::size_t allocation_count() {
    return allocations.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t size) noexcept {
    count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count_of, std::size_t size) noexcept {
    count();
    return __libc_calloc(count_of, size);
}

void* realloc(void* p, std::size_t size) noexcept {
    count();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** p, std::size_t alignment, std::size_t size) noexcept {
    count();
    void* memory = __libc_memalign(alignment, size);
    if (!memory) {
        return ENOMEM;
    }
    *p = memory;
    return 0;
}
}
