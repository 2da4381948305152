#pragma once
#include <cstddef>

// Every block the kit takes or gives back goes through the allocation callbacks installed here
// (the engine installs the program heaps' allocator at start-up, so the kit's memory follows the
// heap hint and allocation group the caller has pushed). Until something is installed the
// aligned global operators serve.
//
// Each block remembers the free callback of the allocator that made it: the engine installs its
// callbacks again on every state switch, and objects made before (a test's, a pose made at
// start-up) must still go back to the allocator they came from.
class KitMemory {
public:
    // sourceFile and line name the kit's own call site for the allocator's records.
    using AllocateCallback = void* (*)(const char* sourceFile, int line, std::size_t alignment, std::size_t size);
    using FreeCallback = void (*)(const char* sourceFile, int line, void* memory);

    // Null callbacks restore the default pair.
    static void SetCallbacks(AllocateCallback allocate, FreeCallback free);
    static void GetCallbacks(AllocateCallback& allocate, FreeCallback& free);

    // Never null: the callbacks stop the program when memory runs out.
    static void* Allocate(const char* sourceFile, int line, std::size_t alignment, std::size_t size);
    // Nothing for null memory.
    static void Free(const char* sourceFile, int line, void* memory);
};
