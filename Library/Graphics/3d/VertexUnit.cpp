#include "Library/Graphics/3d/VertexUnit.h"

#include <cstdint>
#include <cstring>

#include "Console/gx/DCache.h"
#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/RenderDevice.h"

namespace {

// The animated-mesh layouts of the fast road: the skinned vertices of a template carry two
// 4-byte attributes (bone indices and weights) that the drawn unit does not keep.
constexpr int fastSourceVertexSize = 36;
constexpr int fastTargetVertexSize = 28;

const VertexDescriptor& FastSourceLayout() {
    static const VertexDescriptor layout = [] {
        VertexDescriptor d;
        d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        d.Add(ATTRIBUTEUSAGE_NONE, ATTRIBUTETYPE_U8, 4, 0, 0);
        d.Add(ATTRIBUTEUSAGE_NONE, ATTRIBUTETYPE_U8, 4, 0, 0);
        d.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
        return d;
    }();
    return layout;
}

const VertexDescriptor& FastTargetLayout() {
    static const VertexDescriptor layout = [] {
        VertexDescriptor d;
        d.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        d.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        d.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_S16, 2, 7, 0);
        return d;
    }();
    return layout;
}

// Host words into the buffer's console byte order.
void StoreBigEndian32(unsigned char* target, const unsigned char* source) {
    u32 word;
    std::memcpy(&word, source, 4);
    WriteBig32(target, word);
}

void StoreBigEndian16(unsigned char* target, const unsigned char* source) {
    u16 word;
    std::memcpy(&word, source, 2);
    WriteBig16(target, word);
}

} // namespace

VertexUnit::VertexUnit(std::vector<void*> handles, const VertexDescriptor& descriptor_,
                       int size_)
    : size(size_), descriptor(descriptor_) {
    vertexStreams.reserve(static_cast<size_t>(descriptor.GetDescriptionCount()));
    for (const AttributeDescription& description : descriptor.GetDescriptions()) {
        void* handle = nullptr;
        if (description.bufferIndex >= 0 &&
            static_cast<size_t>(description.bufferIndex) < handles.size()) {
            handle = handles[static_cast<size_t>(description.bufferIndex)];
        } else {
            Error("VertexUnit: no buffer for buffer index %d\n", description.bufferIndex);
        }
        AttributeStream* stream = new AttributeStream(handle, description, size, false);
        // The unit, not its streams, frees the buffers: all streams of a buffer share it.
        stream->SetHandleOwner(false);
        vertexStreams.push_back(stream);
    }
}

VertexUnit::~VertexUnit() {
    const std::vector<void*> handles = OwnedHandles();
    // Streams go first, so that a lock still open is ended before its buffer is freed.
    for (AttributeStream* stream : vertexStreams) {
        stream->RemoveReference();
    }
    vertexStreams.clear();
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    for (void* handle : handles) {
        if (handle == nullptr) {
            continue;
        }
        if (device != nullptr) {
            device->DestroyBuffer(handle);
        } else {
            Error("VertexUnit: no render device to free buffer %p\n", handle);
        }
    }
}

std::vector<void*> VertexUnit::OwnedHandles() const {
    std::vector<void*> handles;
    if (!freeBufferHandles) {
        return handles;
    }
    for (int b = 0; b < GetBufferCount(); ++b) {
        handles.push_back(GetHandleForBuffer(b));
    }
    handles.insert(handles.end(), secondHandles.begin(), secondHandles.end());
    return handles;
}

AttributeStream* VertexUnit::GetVertexStream(int i) const {
    if (i < 0 || i >= GetStreamCount()) {
        return nullptr;
    }
    return vertexStreams[static_cast<size_t>(i)];
}

AttributeStream* VertexUnit::GetVertexStream(AttributeUsage usage, int n) const {
    for (AttributeStream* stream : vertexStreams) {
        if (stream->GetDescription().usage == usage && n-- == 0) {
            return stream;
        }
    }
    return nullptr;
}

AttributeStream* VertexUnit::GetBufferStream(int bufferIndex) const {
    return GetVertexStream(descriptor.GetStartIndex(bufferIndex));
}

void* VertexUnit::GetHandleForBuffer(int bufferIndex) const {
    AttributeStream* stream = GetBufferStream(bufferIndex);
    return stream != nullptr ? stream->GetHandle() : nullptr;
}

int VertexUnit::FindIndex(const AttributeDescription& description) const {
    for (int i = 0; i < descriptor.GetDescriptionCount(); ++i) {
        const AttributeDescription& own = descriptor.GetDescription(i);
        if (own.usage == description.usage && own.usageIndex == description.usageIndex) {
            return i;
        }
    }
    return -1;
}

void VertexUnit::SetFreeBufferHandles(bool free) {
    // The second buffers are the unit's own: handing the buffers to the caller would lose them.
    if (!free && HasSecondBuffers()) {
        Error("VertexUnit: buffers used in turn stay the unit's\n");
        return;
    }
    freeBufferHandles = free;
    for (AttributeStream* stream : vertexStreams) {
        stream->SetDirectData(!free);
    }
}

bool VertexUnit::AddSecondBuffers() {
    if (HasSecondBuffers()) {
        return true;
    }
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    if (!freeBufferHandles || device == nullptr) {
        Error("VertexUnit: no second buffers for %s\n", device == nullptr ? "want of a device" : "a caller's buffers");
        return false;
    }
    secondHandles.assign(static_cast<size_t>(GetBufferCount()), nullptr);
    for (int b = 0; b < GetBufferCount(); ++b) {
        void* const current = GetHandleForBuffer(b);
        const int bytes = size * descriptor.GetVertexSize(b);
        if (current == nullptr || bytes <= 0) {
            continue;
        }
        void* const second = device->CreateVertexBuffer(bytes);
        if (second == nullptr) {
            continue;
        }
        // Read without a wait: only this thread writes the buffer, and the graphics side only
        // reads it. The copy's first lock has no draw to wait for.
        const void* const source = device->LockBuffer(current, 0, bytes, LOCKFLAG_READONLY);
        std::memcpy(device->LockBuffer(second, 0, bytes, LOCKFLAG_SAFE), source, static_cast<size_t>(bytes));
        device->UnlockBuffer(second, 0, bytes, LOCKFLAG_SAFE);
        device->UnlockBuffer(current, 0, bytes, LOCKFLAG_READONLY);
        secondHandles[static_cast<size_t>(b)] = second;
    }
    return true;
}

void VertexUnit::SwapBuffer(int bufferIndex) {
    if (bufferIndex < 0 || bufferIndex >= static_cast<int>(secondHandles.size())) {
        return;
    }
    void*& other = secondHandles[static_cast<size_t>(bufferIndex)];
    if (other == nullptr) {
        return;
    }
    for (const AttributeStream* stream : vertexStreams) {
        if (stream->GetDescription().bufferIndex == bufferIndex && stream->IsLocked()) {
            return;
        }
    }
    void* const current = GetHandleForBuffer(bufferIndex);
    for (AttributeStream* stream : vertexStreams) {
        if (stream->GetDescription().bufferIndex == bufferIndex) {
            stream->SetHandle(other);
        }
    }
    other = current;
    // The device keeps the arrays of the unit bound last: a draw of this unit that finds it
    // still bound would read, and stamp, the buffer given up.
    GraphicsManager* const graphics = GraphicsManager::Instance();
    if (graphics->GetVertexUnit() == this && graphics->GetRenderDevice() != nullptr) {
        graphics->GetRenderDevice()->SetForceVertexUnitUpdate(true);
    }
}

bool VertexUnit::Lock(int bufferIndex, int offset, int count, LockFlag flag) {
    AttributeStream* stream = GetBufferStream(bufferIndex);
    if (stream == nullptr) {
        Error("VertexUnit::Lock: no buffer %d\n", bufferIndex);
        return false;
    }
    if (flag == LOCKFLAG_DISCARD && HasSecondBuffers() && offset == 0 && (count == -1 || count == size)) {
        SwapBuffer(bufferIndex);
    }
    lockedBuffer = bufferIndex;
    if (!stream->Lock(offset, count, flag)) {
        lockedBuffer = -1;
        return false;
    }
    return true;
}

void* VertexUnit::GetLockedData() const {
    AttributeStream* stream = GetBufferStream(lockedBuffer);
    return stream != nullptr ? stream->GetLockedData() : nullptr;
}

void VertexUnit::Unlock() {
    AttributeStream* stream = GetBufferStream(lockedBuffer);
    if (stream != nullptr) {
        stream->Unlock();
        // A nested lock (a Fill inside the caller's own lock) is still open: forgetting its
        // buffer here would leave the caller's Unlock nothing to end and the lock held for good.
        if (stream->IsLocked()) {
            return;
        }
    }
    lockedBuffer = -1;
}

void VertexUnit::Fill(const void* vertices, const VertexDescriptor& dataDescriptor, int start,
                      int count, LockFlag lockFlag) {
    if (!AttributeStream::ResolveRange(size, start, count)) {
        Error("VertexUnit::Fill: vertices %d (+%d) outside a unit of %d\n", start, count, size);
        return;
    }
    if (CanBeCopiedAtOnce(dataDescriptor)) {
        CopyAtOnce(vertices, dataDescriptor, start, count, lockFlag);
        return;
    }
    if (TryFastCopyAnimatedVerticesWii(vertices, dataDescriptor, start, count, lockFlag)) {
        return;
    }
    for (const AttributeDescription& source : dataDescriptor.GetDescriptions()) {
        const int index = FindIndex(source);
        if (index >= 0) {
            vertexStreams[static_cast<size_t>(index)]->Fill(vertices, source, start, count,
                                                             lockFlag);
        }
    }
}

void* VertexUnit::LockVertices(int start, int count, LockFlag lockFlag) {
    if (!Lock(0, start, count, lockFlag)) {
        return nullptr;
    }
    // Inside a lock the caller already holds, the vertices sit where that lock puts them.
    void* first = GetBufferStream(0)->GetLockedElement(start, count);
    if (first == nullptr) {
        Error("VertexUnit: vertices %d (+%d) outside the open lock\n", start, count);
        Unlock();
    }
    return first;
}

bool VertexUnit::CanBeCopiedAtOnce(const VertexDescriptor& dataDescriptor) const {
    return descriptor.GetBufferCount() == 1 && descriptor.HasLayout(0, dataDescriptor);
}

bool VertexUnit::CopyAtOnce(const void* vertices, const VertexDescriptor& dataDescriptor,
                            int start, int count, LockFlag lockFlag) {
    if (!AttributeStream::ResolveRange(size, start, count)) {
        return false;
    }
    void* target = LockVertices(start, count, lockFlag);
    if (target == nullptr) {
        return false;
    }
    // One pass over the block; each attribute's values turn to the buffer's byte order.
    for (const AttributeDescription& description : dataDescriptor.GetDescriptions()) {
        AttributeStream::CopyElements(vertices, description, 0, target, description, 0, count,
                                      BYTEORDER_HOST, BYTEORDER_CONSOLE);
    }
    Unlock();
    return true;
}

bool VertexUnit::TryFastCopyAnimatedVerticesWii(const void* vertices,
                                                const VertexDescriptor& dataDescriptor,
                                                int start, int count, LockFlag lockFlag) {
    if (dataDescriptor != FastSourceLayout() || descriptor != FastTargetLayout()) {
        return false;
    }
    if (!AttributeStream::ResolveRange(size, start, count)) {
        Error("VertexUnit: vertices %d (+%d) outside a unit of %d\n", start, count, size);
        return true;
    }
    auto* target = static_cast<unsigned char*>(LockVertices(start, count, lockFlag));
    if (target == nullptr) {
        return true;
    }
    const u32 bytes = static_cast<u32>(count * fastTargetVertexSize);
    DCInvalidateRange(target, (bytes + 31u) & ~31u);
    // The stores go straight into the locked buffer: our graphics library has no write-gather
    // pipe to redirect, and each value has to turn to the buffer's byte order on the way.
    const auto* source = static_cast<const unsigned char*>(vertices);
    for (int v = 0; v < count; ++v) {
        // Position (bytes 0-11), then normal and texture coordinates (20-35); 12-19 dropped.
        for (int word = 0; word < 3; ++word) {
            StoreBigEndian32(target + 4 * word, source + 4 * word);
        }
        for (int word = 0; word < 3; ++word) {
            StoreBigEndian32(target + 12 + 4 * word, source + 20 + 4 * word);
        }
        StoreBigEndian16(target + 24, source + 32);
        StoreBigEndian16(target + 26, source + 34);
        source += fastSourceVertexSize;
        target += fastTargetVertexSize;
    }
    Unlock();
    return true;
}
