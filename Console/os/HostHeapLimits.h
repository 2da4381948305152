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
// Setting the trim threshold also fixes the size from which the allocator maps a block of its
// own (and returns it when freed) at its start value of 128 KiB, where it would otherwise rise
// to the largest block freed. That is kept: in a played slope race the process maps and unmaps
// a block about once a hundred frames either way (the renderer's large buffers live for many
// frames), the render thread's and the rasteriser's CPU time a frame are the same within the
// machine's noise, and the peak resident memory is no higher; what it costs is the pages of
// returned memory touched again, some thirty to a hundred thousand more page faults over a
// race of 1,300 frames. A threshold raised to 32 MiB measured the same.
class HostHeapLimits {
public:
    // The arenas the threads share; the main thread's is one of them.
    static constexpr int ARENAS = 2;
    // Free memory at the top of a heap beyond this is returned to the system.
    static constexpr int TRIM_ABOVE = 4 * 1024 * 1024;

    // Applies the limits; false when the allocator refused one (the program runs on unbounded).
    static bool Apply();
};
