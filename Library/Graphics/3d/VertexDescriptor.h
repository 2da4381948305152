#pragma once
#include <vector>

#include "Library/Graphics/3d/AttributeDescription.h"

// The layout of a vertex: its attributes in the order added, each in one of the device buffers.
// Inside a buffer the attributes follow each other without gaps, so a buffer's vertex size is
// the sum of its attribute sizes. Add the attributes of one buffer one after the other.
class VertexDescriptor {
public:
    // Bounds of one attribute: buffers are bound as separate vertex arrays, of which the
    // graphics hardware has 16, and no attribute has more than 16 components.
    static constexpr int maxBufferCount = 16;
    static constexpr int maxComponents = 16;

    VertexDescriptor() = default;
    VertexDescriptor(const VertexDescriptor& other) = default;
    // Keeps this descriptor when the source is equal to it (same layout).
    VertexDescriptor& operator=(const VertexDescriptor& other);

    // An attribute outside the bounds above is reported and not added.
    void Add(AttributeUsage usage, AttributeType type, int components, int frac, int bufferIndex);
    // The copy's offsets, strides and usage index are recomputed.
    void Add(const AttributeDescription& description);
    void Reserve(unsigned int count);
    // Removes all attributes; the buffer count stays.
    void Reset();

    int GetBufferCount() const { return bufferCount; }
    int GetDescriptionCount() const { return static_cast<int>(descriptions.size()); }
    const AttributeDescription& GetDescription(int index) const { return descriptions[index]; }
    const std::vector<AttributeDescription>& GetDescriptions() const { return descriptions; }

    int GetAttributeCount(AttributeUsage usage) const;
    bool HasAttribute(AttributeUsage usage) const { return GetAttributeCount(usage) != 0; }
    // First / last description of the buffer, -1 when it has none.
    int GetStartIndex(int bufferIndex) const;
    int GetEndIndex(int bufferIndex) const;
    // Descriptions in the buffer (0 for a buffer without any).
    int GetAttributeCount(int bufferIndex) const;
    // Bytes of one vertex in the buffer, -1 when the buffer has no attribute.
    int GetVertexSize(int bufferIndex) const;
    // Bytes of one vertex over all buffers.
    int GetVertexSize() const;
    // True when `descriptor` holds exactly the buffer's descriptions, equal in order.
    bool HasLayout(int bufferIndex, const VertexDescriptor& descriptor) const;

    bool operator==(const VertexDescriptor& other) const;
    bool operator!=(const VertexDescriptor& other) const { return !(*this == other); }

private:
    // Recomputes offsets, strides, usage indices and the buffer count.
    void UpdateDescriptor();
    void SetBufferStride(int bufferIndex, int stride);

    int bufferCount = 0;
    std::vector<AttributeDescription> descriptions;
};
