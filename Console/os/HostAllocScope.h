#pragma once

// While one of these lives on a thread, the global allocation operators serve that thread
// from the host allocator instead of the program heaps. The stand-in layer puts one around
// every call into a third-party library (SDL2, Mesa, FFmpeg, Bullet): what such a library
// allocates through operator new stays with the host allocator, where its own frees expect
// it. Frees need no scope: a block finds its way back by its address. Scopes nest.
class HostAllocScope {
public:
    HostAllocScope() { ++depth; }
    ~HostAllocScope() { --depth; }
    HostAllocScope(const HostAllocScope&) = delete;
    HostAllocScope& operator=(const HostAllocScope&) = delete;

    static bool IsActive() { return depth > 0; }

private:
    static inline thread_local int depth = 0;
};
