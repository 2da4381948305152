#pragma once
#include <vector>

#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/LockFlag.h"
#include "Library/Graphics/3d/VertexDescriptor.h"

// The vertex data of one layout for a fixed number of vertices: one device buffer per buffer
// index, exposed as one attribute stream per attribute (all streams of a buffer share its handle).
class VertexUnit {
public:
    // `handles`: one buffer per buffer index of the descriptor. The unit destroys them unless
    // SetFreeBufferHandles(false) is called.
    VertexUnit(std::vector<void*> handles, const VertexDescriptor& descriptor, int size);
    ~VertexUnit();

    VertexUnit(const VertexUnit&) = delete;
    VertexUnit& operator=(const VertexUnit&) = delete;

    const VertexDescriptor& GetDescriptor() const { return descriptor; }
    int GetBufferCount() const { return descriptor.GetBufferCount(); }
    int GetSize() const { return size; }
    int GetStreamCount() const { return static_cast<int>(vertexStreams.size()); }
    // Stream i in description order; null outside the list.
    AttributeStream* GetVertexStream(int i) const;
    // The n-th stream (from 0) with that usage; null when there are fewer.
    AttributeStream* GetVertexStream(AttributeUsage usage, int n) const;
    // Null for a buffer without attributes.
    void* GetHandleForBuffer(int bufferIndex) const;
    // First description with the same usage and usage index, -1 when none.
    int FindIndex(const AttributeDescription& description) const;

    // False with buffers given by the caller and used in place: those stay with the caller,
    // and their streams lock them as plain memory.
    void SetFreeBufferHandles(bool free);
    bool GetFreeBufferHandles() const { return freeBufferHandles; }

    // Locks whole vertices of one buffer: `count` vertices (-1: to the end) from `offset` on.
    bool Lock(int bufferIndex, int offset, int count, LockFlag flag);
    void* GetLockedData() const;
    void Unlock();
    int GetLockedBuffer() const { return lockedBuffer; }

    // Writes `count` vertices (-1: up to the end) laid out by `dataDescriptor` (one interleaved
    // block) into the unit from vertex `start` on, converting attribute by attribute where the
    // layouts differ. Source attributes the unit lacks are skipped.
    void Fill(const void* vertices, const VertexDescriptor& dataDescriptor, int start, int count,
              LockFlag lockFlag);
    bool CanBeCopiedAtOnce(const VertexDescriptor& dataDescriptor) const;
    bool CopyAtOnce(const void* vertices, const VertexDescriptor& dataDescriptor, int start,
                    int count, LockFlag lockFlag);
    // The fast road for animated-mesh vertices (36-byte source vertices into 28-byte ones);
    // false when the layouts are not those.
    bool TryFastCopyAnimatedVerticesWii(const void* vertices,
                                        const VertexDescriptor& dataDescriptor, int start,
                                        int count, LockFlag lockFlag);

private:
    // The stream that stands for a whole buffer (its first attribute), or null.
    AttributeStream* GetBufferStream(int bufferIndex) const;
    // Locks `count` vertices of buffer 0 from `start`; the first one's bytes, null (unlocked
    // again) when the lock fails or an open lock does not hold them.
    void* LockVertices(int start, int count, LockFlag lockFlag);

    int lockedBuffer = -1;
    int size = 0;
    VertexDescriptor descriptor;
    std::vector<AttributeStream*> vertexStreams;
    bool freeBufferHandles = true;
};
