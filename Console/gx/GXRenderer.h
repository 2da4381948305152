#pragma once
#include "Console/gx/GLStateShadow.h"
#include "Console/gx/GXDisplayListCache.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXVertexArrays.h"
#include "Console/gx/ShaderCache.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

// The render thread's half of the draw path: sets GL's state from a draw command, picks the
// command's generated program and draws its vertices into the EFB. Render thread only.
class GXRenderer {
public:

    GXRenderer() = default;
    ~GXRenderer() = default;
    GXRenderer(const GXRenderer&) = delete;
    GXRenderer& operator=(const GXRenderer&) = delete;

    // Sets only the GL state that differs from the draw before, and resets none afterwards:
    // ReleaseGL does that, once, before other work uses GL.
    void Draw(const GXDrawCommand& command, u32 efbFramebuffer, u32 efbWidth, u32 efbHeight);
    // Leaves GL as code outside the draws expects it (depth and colour writes on, no scissor,
    // blend or logic op, no vertex array bound) and forgets what the draws set, since that code
    // may change anything.
    void ReleaseGL();
    // Releases the GL objects; the context must still be current.
    void Destroy();
    // main memory in [begin, end) was written: lists read from it are decoded anew.
    void MarkMemoryChanged(std::uintptr_t begin, std::uintptr_t end) { lists.MarkChanged(begin, end); }
    // The library started again: no list is drawn from what was decoded before.
    void ForgetLists() { lists.Forget(); }

    // Uploads of a state's uniforms since the start, over every context.
    static u32 StateUniformUploads() { return stateUploads.load(std::memory_order_acquire); }
    // Bytes of vertices appended to the stream buffer since the start, over every context.
    static u64 StreamedBytes() { return streamedBytes.load(std::memory_order_acquire); }

private:
    void Prepare();
    void SetRasterState(const GXDrawCommand& command, u32 efbHeight);
    // Per draw only what changed: the position and normal matrices when they differ from the
    // ones the program holds, the texture matrices only when they follow a position matrix.
    // A new program or state (newState) sends them all.
    void SetMatrixUniforms(const ShaderCache::Program& program, bool newState);
    void SetStateUniforms(const ShaderCache::Program& program);
    // Where a command's vertices are in the bound vertex array: each run from first on.
    struct Placed {
        s32 first = 0;
        std::span<const GXDisplayListCache::Run> runs;
    };
    // Binds the vertex array of the command's vertices: the stream buffer, into which they
    // are appended, or the block of a list kept decoded. No runs: nothing to draw.
    Placed PlaceVertices(const GXDrawCommand& command);
    void DrawPass(const Placed& placed, bool withAlphaTest);
    // Appends packed vertices of stride bytes to the stream buffer; answers the index of the
    // first, counted in that stride.
    int StreamVertices(std::span<const u8> vertices, size_t stride);

    const ShaderCache::Program* FindProgram(bool withAlphaTest);

    static inline std::atomic<u32> stateUploads{0};
    static inline std::atomic<u64> streamedBytes{0};

    ShaderCache cache;
    GXDisplayListCache lists;
    // The one run of a primitive of decoded vertices.
    GXDisplayListCache::Run single = {};
    // The state blocks and matrices the last commands carrying them brought.
    GXDrawBlocks current;
    GXDrawState::PosMatrices currentMatrices;
    // Counts the commands that brought any block: the state of the draws between two counts
    // is the same.
    u64 stateCount = 1;
    // The programs of the state last drawn, with and without the alpha test: consecutive
    // draws mostly share their state, and its key is then neither rebuilt nor hashed.
    u64 programState = 0;
    const ShaderCache::Program* lastPrograms[2] = {};
    bool lastFound[2] = {};
    // The program and state whose state uniforms were uploaded last.
    u32 uniformProgram = 0;
    u64 uniformState = 0;
    // The position and normal matrix uniformProgram holds.
    float sentPos[12] = {};
    float sentNrm[9] = {};
    // Every draw's vertices go one after the other into this buffer, which is given new storage
    // (the old one stays with the draws still reading it) only once it is full: no storage of
    // its own for each draw, and never a write over vertices a draw may still read. Each draw's
    // vertices start at a multiple of their stride, read through the vertex array of their
    // layout. Counted in bytes.
    u32 vertexBuffer = 0;
    size_t streamCapacity = 0;
    size_t streamUsed = 0;
    GXVertexArrays streamArrays;
    // The context's constant values of absent attributes are GXVertex's (until ReleaseGL).
    bool absentDefaultsSet = false;
    GLStateShadow gl;
};
