// The render device's vertex and index buffers: token header, locks, and the binding of a
// vertex unit's arrays.
#include "Console/gx/DCache.h"
#include "Console/gx/GX.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/wii/Convert.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderDeviceMemory.h"

// The handle points just past a four-byte token header, so the header sits four bytes before it;
// the handle must come from AllocBuffer.
u32* RenderDevice::BufferHeader(const void* handle) {
    return reinterpret_cast<u32*>(const_cast<unsigned char*>(static_cast<const unsigned char*>(handle)) - 4);
}

u32 RenderDevice::GetBufferToken(const void* handle) {
    // A null handle reads as token 0.
    return handle != nullptr ? *BufferHeader(handle) : 0;
}

// A negative length counts as 0. For a length of 33: (33 + 31) & ~31 = 64, plus 4 header bytes =
// 68; for 0 it is just 4.
u32 RenderDevice::CalcVertexBufferAllocation(int length) {
    const u32 bytes = length < 0 ? 0u : u32(length);
    return ((bytes + 31u) & ~31u) + 4u;
}

void* RenderDevice::CreateVertexBuffer(int length) {
    if (length < 0) {
        Error("CreateVertexBuffer: negative length %d", length);
    }
    // The data after the header starts on a 32-byte boundary.
    return AllocBuffer(CalcVertexBufferAllocation(length) - 4u, true);
}

// Negative counts are reported and clamped to 0. The size is the count times the component size,
// and the data is not 32-byte aligned.
void* RenderDevice::CreateIndexBuffer(int indexCount, const AttributeDescription& attrDesc) {
    if (indexCount < 0) {
        Error("CreateIndexBuffer: negative count %d", indexCount);
        indexCount = 0;
    }
    return AllocBuffer(u32(indexCount) * u32(attrDesc.GetComponentSize()), false);
}

bool RenderDevice::SupportsIndexType(const AttributeDescription& desc) const {
    return desc.type != ATTRIBUTETYPE_U32;
}

void RenderDevice::DestroyBuffer(void* handle) {
    if (handle == nullptr) {
        return;
    }
    // Freeing waits until the graphics processor has passed the buffer's token, so it no longer
    // reads the memory.
    WaitForToken(*BufferHeader(handle), "DestroyBuffer");
    // Bound slots that still point at this buffer are cleared so they never refer to freed memory.
    for (unsigned char*& active : activeBuffers) {
        if (active == handle) {
            active = nullptr;
        }
    }
    // The allocation starts at the header, four bytes before the handle.
    delete[] (static_cast<unsigned char*>(handle) - 4);
}

void* RenderDevice::LockBuffer(void* handle, int offset, int, LockFlag flag) {
    if (handle == nullptr) {
        return nullptr;
    }
    // Read-only and no-overwrite locks return at once; any other lock first waits for the buffer's
    // token so the CPU does not write data still being drawn.
    if (flag != LOCKFLAG_READONLY && flag != LOCKFLAG_NOOVERWRITE) {
        WaitForToken(*BufferHeader(handle), "LockBuffer");
    }
    return static_cast<unsigned char*>(handle) + offset;
}

void RenderDevice::UnlockBuffer(void* handle, int offset, int size, LockFlag flag) {
    if (handle == nullptr || flag == LOCKFLAG_READONLY || size <= 0) {
        return;
    }
    // The written range is flushed from the CPU cache and the vertex cache invalidated, so the
    // hardware reads the new bytes.
    DCFlushRange(static_cast<unsigned char*>(handle) + offset, u32(size));
    GXInvalidateVtxCache();
}

void RenderDevice::SetActiveVertexUnit(VertexUnit* vu) {
    if (vu == nullptr) {
        return;
    }
    GXClearVtxDesc();
    const VertexDescriptor& descriptor = vu->GetDescriptor();
    int count = descriptor.GetDescriptionCount();
    if (count > MAX_ACTIVE_BUFFERS) {
        Error("A vertex unit of %d attributes exceeds the %d the device binds", count, MAX_ACTIVE_BUFFERS);
        count = MAX_ACTIVE_BUFFERS;
    }
    for (int i = 0; i < count; ++i) {
        const AttributeDescription& desc = descriptor.GetDescription(i);
        AttributeStream* stream = vu->GetVertexStream(i);
        unsigned char* handle = stream != nullptr ? static_cast<unsigned char*>(stream->GetHandle()) : nullptr;
        const GXAttr attribute = Convert::ConvertUsage(desc);
        // Each attribute is bound as an array read through 16-bit indices.
        GXSetVtxDesc(attribute, GX_INDEX16);
        GXSetVtxAttrFmt(GX_VTXFMT0, attribute, Convert::CalcComponents(desc), Convert::ConvertType(desc),
                        u8(desc.frac));
        GXSetArray(attribute, handle != nullptr ? handle + desc.startOffset : nullptr, u8(desc.stride));
        // Data used in place (a caller's memory) has no token header to stamp.
        activeBuffers[i] = stream != nullptr && !stream->IsDirectData() ? handle : nullptr;
    }
    // Records how many slots of activeBuffers this unit filled; slots at or beyond this count are
    // not rewritten.
    activeBufferCount = count;
}
