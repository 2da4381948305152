#include "ThreadMallocCount.h"

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define WG_SANITIZED_MALLOC 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WG_SANITIZED_MALLOC 1
#endif

#ifndef WG_SANITIZED_MALLOC

namespace {
// Static TLS of the program itself: reading it allocates nothing, even inside malloc.
thread_local std::uint64_t allocations = 0;
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    ++allocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    ++allocations;
    return __libc_realloc(block, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    ++allocations;
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    ++allocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    ++allocations;
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) {
        return 22;  // EINVAL
    }
    void* const made = __libc_memalign(alignment, size);
    if (made == nullptr) {
        return 12;  // ENOMEM
    }
    *block = made;
    return 0;
}
}

bool ThreadMallocCount::Available() {
    return true;
}

std::uint64_t ThreadMallocCount::Now() {
    return allocations;
}

#else

bool ThreadMallocCount::Available() {
    return false;
}

std::uint64_t ThreadMallocCount::Now() {
    return 0;
}

#endif
