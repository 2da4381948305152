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

    // Gives every buffer the unit made a second one, a copy of it, the two used in turn: a lock
    // that rewrites all of a buffer (LOCKFLAG_DISCARD over every vertex) takes the one drawn
    // longer ago. Vertices rewritten every frame (a skinned mesh) then wait for the draws of
    // the frame before last, which the present has already waited for, rather than for the
    // frame the graphics processor is still drawing. False, with nothing changed, for buffers
    // the caller owns or without a render device.
    bool AddSecondBuffers();
    bool HasSecondBuffers() const { return !secondHandles.empty(); }

    // Locks whole vertices of one buffer: `count` vertices (-1: to the end) from `offset` on.
    // With second buffers, LOCKFLAG_DISCARD over all the vertices promises to write every one
    // and moves to the other buffer first; any other lock keeps the buffer in use and its data.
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
    // Puts the buffer's streams on its other buffer, unless one of them is locked; the
    // graphics manager binds the unit again at its next draw.
    void SwapBuffer(int bufferIndex);
    // Every buffer the unit frees: those in use and the second ones.
    std::vector<void*> OwnedHandles() const;
    // Locks `count` vertices of buffer 0 from `start`; the first one's bytes, null (unlocked
    // again) when the lock fails or an open lock does not hold them.
    void* LockVertices(int start, int count, LockFlag lockFlag);

    int lockedBuffer = -1;
    int size = 0;
    VertexDescriptor descriptor;
    std::vector<AttributeStream*> vertexStreams;
    // Per buffer index, the buffer not in use; empty without second buffers.
    std::vector<void*> secondHandles;
    bool freeBufferHandles = true;
};
