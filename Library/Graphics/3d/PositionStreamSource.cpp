/*
 * Exposes a vertex unit's first position stream as raw bytes for a triangle tree. It takes the
 * stream only when its first three values are floats lying inside each vertex's stride, and it
 * passes locks through to that stream.
 */
#include "Library/Graphics/3d/PositionStreamSource.h"

#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexUnit.h"

PositionStreamSource::PositionStreamSource(VertexUnit* vu) {
    AttributeStream* const candidate = vu != nullptr ? vu->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0) : nullptr;
    if (candidate == nullptr) {
        return;
    }
    // The tree reads three floats per vertex: anything else is not its data.
    const AttributeDescription& description = candidate->GetDescription();
    // Three floats must end within the stride, e.g. an offset of 16 with a stride of 28 passes (16
    // + 12 = 28), but a stride of 24 does not.
    if (description.type == ATTRIBUTETYPE_FLOAT && description.components >= 3 && description.startOffset >= 0 &&
        description.startOffset + 3 * static_cast<int>(sizeof(float)) <= description.stride) {
        stream = candidate;
    }
}

u32 PositionStreamSource::GetVertexCount() const {
    return stream != nullptr ? static_cast<u32>(stream->GetSize()) : 0;
}

u32 PositionStreamSource::GetStride() const {
    return stream != nullptr ? static_cast<u32>(stream->GetDescription().stride) : 0;
}

const u8* PositionStreamSource::Lock() {
    if (stream == nullptr) {
        Error("PositionStreamSource: the mesh has no position stream of three floats\n");
        return nullptr;
    }
    if (!stream->Lock(0, -1, LOCKFLAG_READONLY)) {
        return nullptr;
    }
    // The pointer is moved on to the position's offset, so each further vertex's position lies one
    // stride on.
    return static_cast<const u8*>(stream->GetLockedData()) + stream->GetDescription().startOffset;
}

void PositionStreamSource::Unlock() {
    if (stream != nullptr) {
        stream->Unlock();
    }
}
