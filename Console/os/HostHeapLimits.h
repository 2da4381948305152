#pragma once

// Bounds the host allocator's hold on memory at start-up, before the program's threads run.
//
// The console had one heap in a fixed 88 MB; the host's allocator gives every thread that
// allocates an arena of its own (up to eight per core) and keeps what a thread frees in that
// arena for its next allocation. With the rasteriser's threads, the render thread and the sound
// and disc threads each holding the peak of what they ever used, a race grew to several times
// the console's memory. Few arenas, and the top of each heap returned to the system, keep the
// process nearer what it uses at any time.
//
// Large blocks are left to the allocator's own choice of mapping them: mapping every block from
// a quarter megabyte up (so that each is returned when freed) doubled the rasteriser's CPU time
// in a race, which frees and takes such blocks every frame.
class HostHeapLimits {
public:
    // The arenas the threads share; the main thread's is one of them.
    static constexpr int ARENAS = 2;
    // Free memory at the top of a heap beyond this is returned to the system.
    static constexpr int TRIM_ABOVE = 4 * 1024 * 1024;

    // Applies the limits; false when the allocator refused one (the program runs on unbounded).
    static bool Apply();
};
