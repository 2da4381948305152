#pragma once

// Bounds the host allocator's hold on memory at start-up, before the program's threads run.
//
// The console had one heap in a fixed 88 MB; the host's allocator gives every thread that
// allocates an arena of its own (up to eight per core) and keeps what a thread frees in that
// arena for its next allocation. With the rasteriser's threads, the render thread and the sound
// and disc threads each holding the peak of what they ever used, a race grew to several times
// the console's memory. One arena, and its top returned to the system above a bound, keep the
// process nearer what it uses at any time.
//
// A steady frame must take no page the system has not already given it: the allocator may hand
// a frame's freed memory back to the system only at a state switch (ReturnFreeMemory), never
// between two frames. Three ways it otherwise did, each depending on where earlier events had
// left the blocks in use, so that the same race touched no new page alone and a few hundred a
// frame after six others (its render thread's time nearly doubled):
//   - a second arena grows by heaps of its own of 64 MiB, and a heap that a free leaves empty
//     is unmapped at once, whatever the trim threshold: a frame whose blocks ran past the end of
//     a full heap took a new heap and gave it back every frame. The one arena grows in one piece
//     and has no such heaps;
//   - a block at or above the mapping size that finds no free room in the arena is mapped on its
//     own and unmapped when freed: the software renderer's vertices of one draw, 130 to 320 KiB,
//     were mapped and unmapped draw after draw once the arena's top had been trimmed, and its
//     upload buffers of 1 MiB each time one was replaced. Such blocks come from the arena
//     (MAP_ABOVE);
//   - the top of a heap above the trim threshold goes back (TRIM_ABOVE).
//
// The mapping size is fixed, where it would otherwise rise to the largest block freed, up to
// 32 MiB: the frame benchmarks write their disc first, and had it fixed at 32 MiB, so that
// every texture and vertex buffer the renderer made stayed in the arena when freed, which the
// game, starting with nothing freed, never does.
class HostHeapLimits {
public:
    // The arenas the threads share: the main thread's only. Its lock costs little: in a steady
    // frame the render thread is the one that allocates (the software renderer's few hundred
    // blocks); the main thread allocates nothing.
    static constexpr int ARENAS = 1;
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
    // freed. Above what the renderer takes and frees while a race runs (its per-draw blocks
    // reach 320 KiB, and the buffers it streams uniforms and vertices through, 1 to 1.3 MiB,
    // are replaced every few seconds: mapped, each took 256 pages anew), below the level's
    // large buffers (the display lists' vertex buffers of 8 MiB and more), which a switch frees
    // and which should not leave holes in the arena.
    static constexpr int MAP_ABOVE = 4 * 1024 * 1024;

    // Applies the limits; false when the allocator refused one (the program runs on unbounded).
    static bool Apply();
    // Gives the system back the free pages of every arena, those between blocks in use too,
    // which the trim threshold never returns. For the moment a level was unloaded: the blocks
    // its textures and buffers held lie among the blocks still in use, and the next level,
    // which takes others in another order, grew the arenas by them event after event.
    static void ReturnFreeMemory();
};
