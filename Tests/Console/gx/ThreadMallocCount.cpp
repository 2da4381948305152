#include "ThreadMallocCount.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include <link.h>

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
thread_local std::uint64_t ownAllocations = 0;

// The executable code of one loaded module.
struct CodeRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool Holds(std::uintptr_t address) const { return begin <= address && address < end; }
};

struct CodeSearch {
    std::uintptr_t inside;
    CodeRange found;
};

int FindCode(dl_phdr_info* info, std::size_t, void* data) {
    CodeSearch& search = *static_cast<CodeSearch*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_X) == 0) {
            continue;
        }
        const CodeRange range{info->dlpi_addr + header.p_vaddr, info->dlpi_addr + header.p_vaddr + header.p_memsz};
        if (range.Holds(search.inside)) {
            search.found = range;
            return 1;
        }
    }
    return 0;
}

CodeRange CodeAround(const void* function) {
    CodeSearch search{reinterpret_cast<std::uintptr_t>(function), {}};
    dl_iterate_phdr(FindCode, &search);
    return search.found;
}

// Found before main, so that the hooks only compare addresses: an allocation is the program's
// own when malloc was called from the program's code or from the C++ operators (the program's
// where it replaces them, else the C++ runtime's).
const CodeRange programCode = CodeAround(reinterpret_cast<const void*>(&ThreadMallocCount::Now));
const CodeRange operatorsCode =
    CodeAround(reinterpret_cast<const void*>(static_cast<void* (*)(std::size_t)>(&::operator new)));

// Inlined into each hook, so that the return address is the hook's caller.
[[gnu::always_inline]] inline void Count(const void* caller) {
    ++allocations;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(caller);
    if (programCode.Holds(address) || operatorsCode.Holds(address)) {
        ++ownAllocations;
    }
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_realloc(block, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    Count(__builtin_return_address(0));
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

std::uint64_t ThreadMallocCount::OwnNow() {
    return ownAllocations;
}

#else

bool ThreadMallocCount::Available() {
    return false;
}

std::uint64_t ThreadMallocCount::Now() {
    return 0;
}

std::uint64_t ThreadMallocCount::OwnNow() {
    return 0;
}

#endif
