#pragma once
#include "Console/gx/GLStateShadow.h"
#include "Console/gx/GXDisplayListCache.h"
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXDrawRun.h"
#include "Console/gx/GXRasterSettings.h"
#include "Console/gx/GXStreamRing.h"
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
    // ReleaseGL does that, once, before other work uses GL. A streamed draw may be kept back
    // in a run of draws (see GXDrawRun) until a draw that cannot join it or FlushRun.
    void Draw(const GXDrawCommand& command, u32 efbFramebuffer, u32 efbWidth, u32 efbHeight);
    // Draws the run kept back, if any. Before anything else uses GL (ReleaseGL does it) and at
    // each chunk's end, before the draw-sync tokens' fences follow the chunk's draws.
    void FlushRun();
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
    // A level was unloaded: its lists and textures go (see GXDevice::ReleaseUnusedMemory).
    void ReleaseLevel();

    // Uploads of the state's uniform groups since the start, over every context: all groups,
    // or one.
    static u32 StateUniformUploads() { return counts.stateUploads.load(std::memory_order_relaxed); }
    static u32 GroupUploads(ProgramUniforms::Group group) { return counts.groupUploads[group].load(std::memory_order_relaxed); }
    // The times a draw set GL's raster state (viewport, scissor, depth, masks, blend, cull)
    // because something it is made of changed, over every context.
    static u32 RasterStateSets() { return counts.rasterSets.load(std::memory_order_relaxed); }
    // The times a draw put a program in use that GL was not known to have in use.
    static u32 ProgramBinds() { return counts.programBinds.load(std::memory_order_relaxed); }
    // Bytes of vertices appended to the stream buffer since the start, over every context.
    static u64 StreamedBytes() { return counts.streamedBytes.load(std::memory_order_relaxed); }
    // Triangles handed to GL since the start, over every context: each draw once, however many
    // passes it takes.
    static u64 DrawnTriangles() { return counts.drawnTriangles.load(std::memory_order_relaxed); }
    // The triangles of one primitive of count vertices in GL's mode: a strip or a fan shares
    // its edges, so it starts afresh with each primitive (GX quads arrive as GL triangles).
    static u64 TrianglesOf(u32 mode, s32 count);
    // GL draw calls since the start, over every context: a run of draws is one.
    static u64 GLDraws() { return counts.glDraws.load(std::memory_order_relaxed); }
    // A test seam: with merging off, every draw is drawn alone, as if no run could form.
    static void AllowMerging(bool allowed) { mergingAllowed.store(allowed, std::memory_order_release); }

private:
    void Prepare();
    // What a draw's raster state is made of: the command's viewport, scissor, depth and mask
    // settings, the pixel block's version (blend, cull, point size) and the EFB's height.
    struct RasterInputs {
        GXRasterSettings command;
        u64 pixelVersion = 0;
        u32 efbHeight = 0;
        bool operator==(const RasterInputs&) const = default;
    };
    // Sets the raster state only when its inputs differ from the last draw's, or GL's state
    // is not known to be what that draw left (rasterSet false).
    void SetRasterStateIfChanged(const GXDrawCommand& command, u32 efbHeight);
    void SetRasterState(const GXDrawCommand& command, u32 efbHeight);
    // Per draw only what changed: the position and normal matrices when they differ from the
    // ones the program holds, the texture matrices when their blocks changed (texCoordsStale)
    // or new matrices came and the coordinates follow a position matrix.
    void SetMatrixUniforms(ShaderCache::Program& program, bool texCoordsStale);
    // Uploads each group whose blocks' versions differ from the ones the program holds;
    // answers whether the texture coordinates' group was among them.
    bool SetStateUniforms(ShaderCache::Program& program);
    void Uploaded(ProgramUniforms::Group group);
    // Where a command's vertices are in the bound vertex array: each run from first on.
    struct Placed {
        s32 first = 0;
        std::span<const GXDisplayListCache::Run> runs;
    };
    // Binds the vertex array of the command's vertices: the stream buffer, into which they
    // are appended, or the block of a list kept decoded. No runs: nothing to draw.
    Placed PlaceVertices(const GXDrawCommand& command);
    void DrawPass(const Placed& placed, bool withAlphaTest);
    static void CountTriangles(const Placed& placed);
    // Appends packed vertices in that layout to the stream buffer and binds the vertex array
    // reading them; answers the index of the first.
    int StreamVertices(std::span<const u8> vertices, const GXVertexLayout& layout);
    // Binds the stream buffer for that many bytes more and the vertex array reading it in layout.
    void BindStream(size_t bytes, const GXVertexLayout& layout);
    // Binds the vertex array reading vertices streamed before to place, still in the ring,
    // for another draw; answers the index of the first.
    int ReadStreamedAgain(const GXStreamRing::Place& place, const GXVertexLayout& layout);

    ShaderCache::Program* FindProgram(bool withAlphaTest, bool merged = false);
    // Puts the program in use with the draw state's uniforms and the current matrices.
    void Use(ShaderCache::Program& program);
    void GLDraw(u32 mode, s32 first, s32 count);

    // Whether a command that came with no run open starts one, to be drawn later: merging is
    // on, the context's uniforms hold a run's matrices, no texture coordinate is made through
    // the position matrix (those matrices go with each draw) and the draw takes one pass.
    bool StartsRun(const GXDrawCommand& command);
    bool MergingAvailable();
    // Whether the command's vertices would lie right after the run's in the stream buffer.
    bool RingContinues(const GXDrawCommand& command) const;
    // A command that joins the open run: its vertices go after the run's, its matrices with them.
    void JoinRun(const GXDrawCommand& command);
    // The run of more than one draw through the run's program; one by one through the single
    // draw's program, with the run's matrices, if the run's does not compile or the matrices
    // current are no longer a lone draw's own.
    void DrawRun(ShaderCache::Program& program);
    void DrawRunApart();
    const float* CurrentPosition() const;
    const float* CurrentNormal() const;

    // What the draws count, added to at every draw, on cache lines of their own: the linker
    // laid them beside whatever came next (the device's own guard, the immediate vertex being
    // built), which the caller reads at every GX call, and each count took that line away
    // from the caller's core. Relaxed: they are read after a Sync, whose lock orders them.
    // Zero from the start, as atomics are since C++20 (initialisers here would be needed
    // before the end of the enclosing class, where the static member is defined).
    static constexpr size_t kCacheLine = 64;
    struct alignas(kCacheLine) Counts {
        std::atomic<u32> stateUploads;
        std::atomic<u32> groupUploads[ProgramUniforms::GroupCount];
        std::atomic<u32> programBinds;
        std::atomic<u32> rasterSets;
        std::atomic<u64> streamedBytes;
        std::atomic<u64> drawnTriangles;
        std::atomic<u64> glDraws;
    };
    static inline Counts counts;
    static inline std::atomic<bool> mergingAllowed{true};

    ShaderCache cache;
    GXDisplayListCache lists;
    // The one run of a primitive of decoded vertices.
    GXDisplayListCache::Run single = {};
    // The state blocks and matrices the last commands carrying them brought.
    GXDrawBlocks current;
    GXDrawState::PosMatrices currentMatrices;
    // Each texture map as the last command carrying it brought it.
    GXTexMapState currentTextures[GX_MAX_TEXMAP];
    RasterInputs raster;
    bool rasterSet = false;
    // Counts the commands that brought matrices: the matrices between two counts are the same.
    u64 matricesCount = 1;
    // The programs of the state last drawn, with and without the alpha test, and the versions
    // of the blocks a key is made of (texture generators, channels, stages, pixel) they were
    // chosen for: while those stay, the key is neither rebuilt nor hashed, whatever else changes.
    // Slots: without and with the alpha test, each alone and for a run.
    u64 keyVersions[4] = {};
    ShaderCache::Program* lastPrograms[4] = {};
    bool lastFound[4] = {};
    // The draws kept back to be drawn as one.
    GXDrawRun run;
    // Whether the context's vertex uniforms hold a run's matrices: 0 not asked, 1 yes, 2 no.
    int runUniforms = 0;
    // Every draw's vertices go one after the other into this buffer, read through the vertex
    // array of their layout; the arrays belong to one generation of the buffer.
    GXStreamRing stream;
    u32 streamGeneration = 0;
    GXVertexArrays streamArrays;
    // The context's constant values of absent attributes are GXVertex's (until ReleaseGL).
    bool absentDefaultsSet = false;
    GLStateShadow gl;
};
