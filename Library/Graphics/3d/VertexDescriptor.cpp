/*
 * Keeps an ordered list of attribute descriptions. After each change, UpdateDescriptor recomputes
 * each description's start offset, its buffer's stride and its usage index, plus the buffer count.
 * The buffer queries scan that list and take each buffer's descriptions to be contiguous, which is
 * why the attributes of one buffer are added together.
 */
#include "Library/Graphics/3d/VertexDescriptor.h"

#include <cstddef>

#include "Library/Debug/Debug.h"

VertexDescriptor& VertexDescriptor::operator=(const VertexDescriptor& other) {
    // An equal layout already has the same offsets and strides, so both the copy and the recompute
    // are skipped.
    if (this == &other || *this == other) {
        return *this;
    }
    descriptions = other.descriptions;
    UpdateDescriptor();
    return *this;
}

void VertexDescriptor::Add(AttributeUsage usage, AttributeType type, int components, int frac,
                           int bufferIndex) {
    AttributeDescription description(usage, type, components, frac);
    description.bufferIndex = bufferIndex;
    Add(description);
}

void VertexDescriptor::Add(const AttributeDescription& description) {
    // Layouts may come from files: a buffer index or component count out of range would make
    // callers walk or allocate without bound.
    if (description.bufferIndex < 0 || description.bufferIndex >= maxBufferCount ||
        description.components < 0 || description.components > maxComponents) {
        // E.g. a buffer index of 16 or a count of 17 components ends here, while indices 0 to 15
        // with up to 16 components pass.
        Error("VertexDescriptor: attribute of %d components in buffer %d refused\n",
              description.components, description.bufferIndex);
        return;
    }
    descriptions.push_back(description);
    UpdateDescriptor();
}

void VertexDescriptor::Reserve(unsigned int count) {
    // This only ever grows the capacity; a smaller count leaves it as it is.
    if (descriptions.capacity() < count) {
        descriptions.reserve(count);
    }
}

void VertexDescriptor::Reset() {
    descriptions.clear();
    UpdateDescriptor();
}

int VertexDescriptor::GetAttributeCount(AttributeUsage usage) const {
    int count = 0;
    for (const AttributeDescription& description : descriptions) {
        count += description.usage == usage ? 1 : 0;
    }
    return count;
}

int VertexDescriptor::GetStartIndex(int bufferIndex) const {
    for (int i = 0; i < GetDescriptionCount(); ++i) {
        if (descriptions[i].bufferIndex == bufferIndex) {
            return i;
        }
    }
    return -1;
}

int VertexDescriptor::GetEndIndex(int bufferIndex) const {
    for (int i = GetDescriptionCount() - 1; i >= 0; --i) {
        if (descriptions[i].bufferIndex == bufferIndex) {
            return i;
        }
    }
    return -1;
}

int VertexDescriptor::GetAttributeCount(int bufferIndex) const {
    const int start = GetStartIndex(bufferIndex);
    // This counts every description from the buffer's first to its last, e.g. buffers [0, 0, 1, 1,
    // 1] give start 2, end 4 and a count of 3 for buffer 1.
    return start < 0 ? 0 : GetEndIndex(bufferIndex) - start + 1;
}

int VertexDescriptor::GetVertexSize(int bufferIndex) const {
    const int start = GetStartIndex(bufferIndex);
    // The first description's stride stands for the whole buffer, since UpdateDescriptor gives all
    // of a buffer's descriptions its final stride.
    return start < 0 ? -1 : descriptions[start].stride;
}

int VertexDescriptor::GetVertexSize() const {
    int total = 0;
    for (const AttributeDescription& description : descriptions) {
        total += description.GetAttributeSize();
    }
    return total;
}

bool VertexDescriptor::HasLayout(int bufferIndex, const VertexDescriptor& descriptor) const {
    const int start = GetStartIndex(bufferIndex);
    const int count = GetAttributeCount(bufferIndex);
    // A buffer without descriptions never matches, even an empty descriptor.
    if (start < 0 || descriptor.GetDescriptionCount() != count) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (descriptor.descriptions[i] != descriptions[start + i]) {
            return false;
        }
    }
    return true;
}

bool VertexDescriptor::operator==(const VertexDescriptor& other) const {
    return descriptions == other.descriptions;
}

void VertexDescriptor::SetBufferStride(int bufferIndex, int stride) {
    for (AttributeDescription& description : descriptions) {
        if (description.bufferIndex == bufferIndex) {
            description.stride = stride;
        }
    }
}

void VertexDescriptor::UpdateDescriptor() {
    int currentBuffer = 0;
    // Attributes follow each other without gaps, so the end of the last one is also the
    // buffer's stride so far.
    int offset = 0;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        AttributeDescription& description = descriptions[i];
        // A new buffer index restarts the offsets at zero.
        if (description.bufferIndex != currentBuffer) {
            currentBuffer = description.bufferIndex;
            offset = 0;
        }
        description.startOffset = offset;
        offset += description.GetAttributeSize();
        // Each step rewrites the stride of the buffer's descriptions, so after the last attribute
        // all of them hold the full size. E.g. three floats, two 4-byte attributes, a 3-float
        // normal and two 16-bit coordinates get offsets 0, 12, 16, 20 and 32, and a stride of 36.
        SetBufferStride(currentBuffer, offset);
        if (bufferCount < description.bufferIndex + 1) {
            bufferCount = description.bufferIndex + 1;
        }
        int usageIndex = 0;
        for (std::size_t j = 0; j < i; ++j) {
            // Counts the earlier descriptions of the same usage, so two attributes of usage NONE
            // get 0 and 1.
            usageIndex += descriptions[j].usage == description.usage ? 1 : 0;
        }
        description.usageIndex = usageIndex;
    }
}
