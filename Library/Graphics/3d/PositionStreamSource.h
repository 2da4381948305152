#pragma once
#include "Library/Math/VertexPositionSource.h"

class AttributeStream;
class VertexUnit;

// A mesh's positions for its triangle tree: the vertex unit's first position stream, read in
// place under a read-only lock, in the console's byte order as device buffers hold it.
class PositionStreamSource : public VertexPositionSource {
public:
    // A unit without a position stream of at least three floats, or null, gives a source of
    // no vertices that cannot be locked.
    explicit PositionStreamSource(VertexUnit* vu);

    u32 GetVertexCount() const override;
    u32 GetStride() const override;
    bool IsBigEndian() const override { return true; }
    const u8* Lock() override;
    void Unlock() override;

private:
    AttributeStream* stream = nullptr;
};
