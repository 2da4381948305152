#pragma once
#include "Console/gx/GXDrawCommand.h"
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXRasterSettings.h"
#include "Console/gx/GXVertexLayout.h"

// A run of consecutive streamed draws drawn as one GL draw. On the software renderer a GL draw
// costs far more than the few vertices of a billboard or a particle: one per GX draw was over
// half the render thread's time where a frame draws thousands of small ones. Draws that share
// everything but their position and normal matrices (each loads its own) are therefore kept
// back while they come, their vertices already back to back in the stream buffer and their
// matrices gathered here, and drawn together through a program that picks each vertex's
// matrices by its draw (vertex index over the vertices per draw: every draw of a run has as
// many). A run holds the state of its first draw; a later draw joins only if it brings no state
// of its own, and anything it cannot join draws the run first. Render thread only.
class GXDrawRun {
public:
    // Draws a run holds at most: each takes three rows of the position and three of the
    // normal matrix in the program's uniform arrays.
    static constexpr u32 kMaxDraws = 64;
    static constexpr u32 kMatrixRows = 3 * kMaxDraws;

    enum class Decision {
        // Its vertices and matrices go into the run.
        Join,
        // The run is drawn first.
        Flush,
    };

    // Whether a command alone could be in a run: immediate vertices of separate triangles
    // (quads arrive as such), whose joined vertices stay whole primitives.
    static bool Mergeable(const GXDrawCommand& command);
    // What to do with the next command while a run is open. ringContinues: its vertices will
    // lie right after the run's, in the same part of the stream buffer.
    Decision Decide(const GXDrawCommand& next, bool ringContinues) const;

    bool IsOpen() const { return draws != 0; }
    bool Full() const { return draws == kMaxDraws; }
    u32 Draws() const { return draws; }
    // Starts a run with a command whose vertices were streamed from vertex first on, drawn with
    // those matrices (3x4 position, 3x3 normal, row-major).
    void Open(const GXDrawCommand& command, s32 first, const float* pos, const float* nrm);
    // Adds a command that joins, with its matrices.
    void Add(const float* pos, const float* nrm);
    void Close() { draws = 0; }

    u32 Mode() const { return mode; }
    s32 First() const { return first; }
    s32 VerticesPerDraw() const { return perDraw; }
    // The vertex after the run's last, where a joining draw's vertices must start.
    s32 End() const { return first + s32(draws) * perDraw; }
    const GXVertexLayout& Layout() const { return layout; }
    // Three rows per draw, in the order of the draws.
    const float* PositionRows() const { return pos; }
    const float* NormalRows() const { return nrm; }

private:
    static s32 VertexCount(const GXDrawCommand& command);

    u32 draws = 0;
    u32 mode = 0;
    s32 first = 0;
    s32 perDraw = 0;
    GXVertexLayout layout;
    // What a joining draw must share with the first beyond its state blocks and textures.
    GXRasterSettings raster;
    u32 textureMask = 0;
    float pos[kMatrixRows * 4] = {};
    float nrm[kMatrixRows * 3] = {};
};
