#pragma once
#include "Library/Graphics/3d/AttributeType.h"
#include "Library/Graphics/3d/AttributeUsage.h"

// The layout of one attribute inside a run of elements: what it is, how many components of which
// type, and where it sits (buffer, offset inside an element, bytes from one element to the next).
// Fixed-point integer components hold value × 2^frac.
class AttributeDescription {
public:
    AttributeDescription() = default;
    // A tightly packed attribute alone in buffer 0 (stride = attribute size).
    AttributeDescription(AttributeUsage usage, AttributeType type, int components, int frac);

    // Bytes of one component; 0 for a value that names no type.
    static int GetSize(AttributeType type);
    int GetComponentSize() const { return GetSize(type); }
    int GetAttributeSize() const { return components * GetComponentSize(); }

    // Layout equality: bufferIndex, frac and usageIndex do not take part, so that data of the same
    // shape in another buffer or with another fixed-point scale still counts as the same layout.
    bool operator==(const AttributeDescription& other) const;
    bool operator!=(const AttributeDescription& other) const { return !(*this == other); }

    AttributeUsage usage = ATTRIBUTEUSAGE_NONE;
    AttributeType type = ATTRIBUTETYPE_FLOAT;
    int components = 0;
    int bufferIndex = 0;
    int startOffset = 0;
    int stride = 0;
    int frac = 0;
    int usageIndex = 0;
};
