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
// The size from which the allocator maps a block of its own (and returns it when freed) is set
// to 128 KiB, where it would otherwise rise to the largest block freed, up to 32 MiB. Setting
// the trim threshold alone fixes it where it stands, which is its start value only while no
// large block was freed yet: the frame benchmarks write their disc first, and had it fixed at
// 32 MiB, so that every texture and vertex buffer the renderer made stayed in an arena when
// freed, which the game, starting with nothing freed, never does.
// 128 KiB costs little: in a played slope race the process maps and unmaps a block about once
// a hundred frames (the renderer's large buffers live for many frames), the render thread's
// and the rasteriser's CPU time a frame are the same within the machine's noise; what it costs
// is the pages of returned memory touched again, some thirty to a hundred thousand more page
// faults over a race of 1,300 frames.
class HostHeapLimits {
public:
    // The arenas the threads share; the main thread's is one of them.
    static constexpr int ARENAS = 2;
    // Free memory at the top of a heap beyond this is returned to the system. It must exceed
    // what the software rasteriser frees and takes back every frame: its scenes take the
    // triangles and every change of the pixel state in 64 KiB blocks (8 to 16 MiB a frame in
    // the freestyle event) and free them all once drawn. Under 4 MiB, whether a frame's blocks
    // went back to the system depended on where other threads' blocks happened to lie in the
    // shared arena; where they did, the next frame touched every page again, and the render
    // thread took four times its CPU time, in some runs and not in others. The peak resident
    // memory is the same: those pages are in use at every frame's peak anyway.
    static constexpr int TRIM_ABOVE = 32 * 1024 * 1024;
    // Blocks of this size and larger are mapped on their own and returned to the system when
    // freed.
    static constexpr int MAP_ABOVE = 128 * 1024;

    // Applies the limits; false when the allocator refused one (the program runs on unbounded).
    static bool Apply();
    // Gives the system back the free pages of every arena, those between blocks in use too,
    // which the trim threshold never returns. For the moment a level was unloaded: the blocks
    // its textures and buffers held lie among the blocks still in use, and the next level,
    // which takes others in another order, grew the arenas by them event after event.
    static void ReturnFreeMemory();
};
