#pragma once
#include "Console/os/OSTypes.h"

// Where a triangle tree reads its vertex positions: a mesh's vertex data, which lives with
// the renderer. Vertex i's position is three floats at the locked address plus i times the
// stride; the source promises those twelve bytes for every i below the vertex count.
class VertexPositionSource {
public:
    virtual ~VertexPositionSource() = default;

    virtual u32 GetVertexCount() const = 0;
    virtual u32 GetStride() const = 0;
    // True when the floats are in the console's byte order (big-endian), as device buffers
    // hold them.
    virtual bool IsBigEndian() const = 0;

    // Opens the positions for reading for the length of one search: the first vertex's
    // position, or null (reported) when they cannot be read. Each successful Lock is paired
    // with one Unlock.
    virtual const u8* Lock() = 0;
    virtual void Unlock() = 0;
};
