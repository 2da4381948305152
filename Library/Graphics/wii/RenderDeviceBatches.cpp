// The render device's batches: display lists built from index streams (or held in them),
// drawn, and stamped with the token of their draw.
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderDeviceMemory.h"
#include "Library/Graphics/wii/TextureHandle.h"

#include <cstring>

namespace {

// Bytes before the first index of a display list: the primitive and the vertex count.
constexpr int DISPLAY_LIST_HEADER = 3;
// CalcLength rounds every list up to a multiple of this.
constexpr int DISPLAY_LIST_ALIGNMENT = 32;

// Index `i` of an index stream's data, which holds its numbers in the console's byte order.
u32 ReadIndex(const unsigned char* data, int stride, AttributeType type, int i) {
    // i counts elements, so the byte offset is i x stride; the caller has already added the
    // description's start offset.
    const unsigned char* at = data + i * stride;
    switch (type) {
        case ATTRIBUTETYPE_U8:
        case ATTRIBUTETYPE_S8: return *at;
        case ATTRIBUTETYPE_U32:
        case ATTRIBUTETYPE_S32: return ReadBig32(at);
        // 16-bit types, and any type not listed above, are read as two bytes.
        default: return ReadBig16(at);
    }
}

}  // namespace

int RenderDevice::CalcLength(int attributeCount, int indexStride, int count, PrimitiveType type) {
    // A negative primitive count counts as 0 primitives.
    const int indices = int(GraphicsManager::PrimitiveCountToIndexCount(unsigned(count < 0 ? 0 : count), type));
    const int bytes = indexStride * indices * attributeCount + DISPLAY_LIST_HEADER;
    // Example: 2 attributes, stride 2 and 30 indices give 2 x 30 x 2 + 3 = 123 bytes, rounded up
    // to 128. An empty list still takes 32 bytes.
    return (bytes + DISPLAY_LIST_ALIGNMENT - 1) & ~(DISPLAY_LIST_ALIGNMENT - 1);
}

unsigned char* RenderDevice::AllocDisplayList(int length) {
    // A negative length allocates zero bytes.
    return AllocDeviceMemory(u32(length < 0 ? 0 : length), HEAPHINT_MEM2, GetCurrentAllocGroup(), false);
}

Batch* RenderDevice::CreateBatch(const VertexDescriptor& descriptor, AttributeStream* indexStream, int baseVertexIndex,
                                 int minIndex, int numVertices, int startIndex, int primitiveCount,
                                 PrimitiveType primitiveType, bool syncFlush) {
    if (indexStream == nullptr) {
        Error("CreateBatch: no index stream");
        return nullptr;
    }
    Batch* batch = nullptr;
    if (indexStream->IsDirectData()) {
        // The stream's data is a display list already, and its size counts the list's bytes
        // whatever its element type says.
        const int length = indexStream->GetSize() > 0 ? indexStream->GetSize() : 0;
        // The batch's list points straight into the stream's own buffer rather than a new
        // allocation.
        batch = new Batch(static_cast<unsigned char*>(indexStream->GetHandle()), length, length, false);
        batch->indexStream = indexStream;
    } else {
        // Every index is written with 16 bits, whatever the stream holds.
        const int length = CalcLength(descriptor.GetDescriptionCount(), 2, primitiveCount, primitiveType);
        unsigned char* list = AllocDisplayList(length);
        const bool filled = FillDisplayList(list, length, indexStream, descriptor, baseVertexIndex, minIndex,
                                            numVertices, startIndex, primitiveCount, primitiveType);
        // The freshly built list is freed on failure, so the caller gets no batch and nothing
        // leaks.
        if (!filled) {
            delete[] list;
            return nullptr;
        }
        batch = new Batch(list, length, length, true);
    }
    // The list must be flushed from the CPU cache before the processor reads it; the sync variant
    // also waits for the flush to finish.
    if (syncFlush) {
        DCFlushRange(batch->displayList, u32(batch->length));
    } else {
        DCFlushRangeNoSync(batch->displayList, u32(batch->length));
    }
    return batch;
}

bool RenderDevice::FillDisplayList(unsigned char* displayList, int length, AttributeStream* indexStream,
                                   const VertexDescriptor& descriptor, int baseVertexIndex, int, int, int startIndex,
                                   int primitiveCount, PrimitiveType primitiveType) {
    if (displayList == nullptr || length < DISPLAY_LIST_HEADER || indexStream == nullptr) {
        return false;
    }
    // Zeroing the whole list leaves the bytes after the last index, up to the 32-byte rounding,
    // zero.
    std::memset(displayList, 0, size_t(length));
    const int attributes = descriptor.GetDescriptionCount();
    const int count = int(GraphicsManager::PrimitiveCountToIndexCount(
        unsigned(primitiveCount < 0 ? 0 : primitiveCount), primitiveType));
    // The vertex count in the header has 16 bits, so at most 65535 indices fit.
    if (count > 0xFFFF || DISPLAY_LIST_HEADER + count * attributes * 2 > length) {
        Error("Display list of %d indices does not fit %d bytes", count, length);
        return false;
    }
    // Example: startIndex 10 with 30 indices needs a stream of at least 40 elements.
    if (startIndex < 0 || startIndex + count > indexStream->GetSize()) {
        Error("Display list indices %d..%d lie outside the index stream of %d", startIndex, startIndex + count,
              indexStream->GetSize());
        return false;
    }
    // The whole stream is locked read-only; if the lock fails, the list stays zeroed.
    if (!indexStream->Lock(0, -1, LOCKFLAG_READONLY)) {
        return false;
    }
    const unsigned char* data = static_cast<const unsigned char*>(indexStream->GetLockedData());
    const AttributeDescription& desc = indexStream->GetDescription();
    // A stride of 0 in the description means the elements are packed tightly at their component
    // size.
    const int stride = desc.stride > 0 ? desc.stride : desc.GetComponentSize();
    bool inRange = data != nullptr;
    displayList[0] = Convert::ConvertPrimitiveType(primitiveType);
    // Header: byte 0 holds the primitive, bytes 1–2 the big-endian index count.
    WriteBig16(displayList + 1, u32(count));
    unsigned char* out = displayList + DISPLAY_LIST_HEADER;
    for (int i = 0; inRange && i < count; ++i) {
        // Summed in 64 bits so the base cannot overflow. Example: a stored 65530 plus base 10
        // gives 65540, which is rejected below.
        const i64 index = i64(ReadIndex(data + desc.startOffset, stride, desc.type, startIndex + i)) + baseVertexIndex;
        if (index < 0 || index > 0xFFFF) {
            Error("Display list index %lld does not fit 16 bits", static_cast<long long>(index));
            inRange = false;
            break;
        }
        // Every attribute of a vertex is indexed by the same number, one 16-bit copy per
        // attribute.
        for (int a = 0; a < attributes; ++a) {
            WriteBig16(out, u32(index));
            out += 2;
        }
    }
    indexStream->Unlock();
    // A list that failed part-way is wiped rather than left half-filled.
    if (!inRange) {
        std::memset(displayList, 0, size_t(length));
    }
    return inRange;
}

u32 RenderDevice::RenderBatch(Batch* batch) {
    if (batch == nullptr || batch->displayList == nullptr) {
        // Nothing is drawn or stamped; the caller just gets the next token number.
        return lockToken;
    }
    GXCallDisplayList(batch->displayList, u32(batch->length));
    // The shared draw token, so a batch does not set a fence of its own.
    const u32 token = GetDrawToken();
    StampActiveResources(token, batch);
    return token;
}

void RenderDevice::StampActiveResources(u32 token, Batch* batch) {
    batch->renderToken = token;
    // Direct-data streams are skipped: only generated-index streams get their buffer header
    // stamped.
    if (batch->indexStream != nullptr && !batch->indexStream->IsDirectData() &&
        batch->indexStream->GetHandle() != nullptr) {
        *BufferHeader(batch->indexStream->GetHandle()) = token;
    }
    // Every bound stage is stamped, whether or not this draw samples it.
    for (TextureHandle* texture : textures) {
        if (texture != nullptr) {
            texture->renderToken = token;
        }
    }
    for (int i = 0; i < activeBufferCount; ++i) {
        if (activeBuffers[i] != nullptr) {
            *BufferHeader(activeBuffers[i]) = token;
        }
    }
}

void RenderDevice::DestroyBatch(Batch* batch) {
    if (batch == nullptr) {
        return;
    }
    // The display list must not be freed while the processor may still read it.
    WaitForToken(batch->renderToken, "DestroyBatch");
    delete batch;
}
