/*
 * Moves vertex attribute data between host memory and a stream of fixed-layout elements, held in a
 * device buffer or in plain memory used in place. Lock maps a byte range of the stream through the
 * render device and keeps that mapping in a slot of a pool shared by every stream. Repeated Lock
 * calls only count up, and the matching Unlock calls count down until the last one releases the
 * mapping. Fill and Extract check the range, lock, hand the elements to Move and unlock. Move
 * picks a block copy, an element-by-element copy or a type conversion, and swaps components
 * whenever the host-order and console-order sides meet.
 */
#include "Library/Graphics/3d/AttributeStream.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Console/os/ByteOrder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/wii/RenderDevice.h"

// Created by the first constructed stream and deleted by the last destroyed one, through the
// reference count below.
AttributeStream::LockDataPool* AttributeStream::lockDataPool = nullptr;
int AttributeStream::lockDataPoolRefCount = 0;

namespace {

// The attribute of element index lies at base + startOffset + index × stride; the ptrdiff_t
// product cannot overflow int. With startOffset 4 and stride 12, index 2 is at byte 28.
unsigned char* ElementAt(void* data, const AttributeDescription& description, int index) {
    return static_cast<unsigned char*>(data) + description.startOffset +
           static_cast<std::ptrdiff_t>(index) * description.stride;
}

const unsigned char* ElementAt(const void* data, const AttributeDescription& description,
                               int index) {
    return static_cast<const unsigned char*>(data) + description.startOffset +
           static_cast<std::ptrdiff_t>(index) * description.stride;
}

// Values move through unsigned words of their size, swapped when the side holds console order.
template <typename Word>
Word Ordered(Word word, ByteOrder order) {
    // A single byte has no byte order, so only wider words go through FixEndian.
    if constexpr (sizeof(Word) > 1) {
        return order == BYTEORDER_CONSOLE ? FixEndian(word) : word;
    }
    return word;
}

template <typename Word>
Word LoadWord(const unsigned char* p, ByteOrder order) {
    // memcpy instead of a pointer cast, because attributes can start at any startOffset and need
    // not be aligned.
    Word word;
    std::memcpy(&word, p, sizeof(Word));
    return Ordered(word, order);
}

template <typename Word>
void StoreWord(unsigned char* p, Word word, ByteOrder order) {
    word = Ordered(word, order);
    std::memcpy(p, &word, sizeof(Word));
}

// A float travels as its 32-bit pattern, so the swap is done on the integer word and never on a
// float value.
float LoadFloat(const unsigned char* p, ByteOrder order) {
    const uint32_t bits = LoadWord<uint32_t>(p, order);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The console's float-to-int conversion: truncation toward zero, saturating at the 32-bit
// range, NaN as the lowest value.
int32_t TruncateToInt(float value) {
    if (std::isnan(value) || value <= -2147483648.0f) {
        return INT32_MIN;
    }
    // 2147483648.0f is 2^31, the first float above INT32_MAX: 3e9 gives INT32_MAX, and -1.7
    // truncates to -1.
    if (value >= 2147483648.0f) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

int32_t ClampTo(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

// Copies `bytes` bytes of components of `componentSize` bytes, swapping each component when
// the two sides hold different byte orders.
void CopyComponents(const unsigned char* source, unsigned char* target, int bytes,
                    int componentSize, bool swap) {
    if (bytes <= 0) {
        return;
    }
    // With no swap, or with one-byte components, the bytes go across unchanged; memmove also
    // allows the two ranges to overlap.
    if (!swap || componentSize <= 1) {
        std::memmove(target, source, static_cast<size_t>(bytes));
        return;
    }
    // Any componentSize other than 2 is swapped as 4 bytes, and a trailing partial component is
    // not copied when bytes is not a multiple of componentSize.
    for (int i = 0; i + componentSize <= bytes; i += componentSize) {
        if (componentSize == 2) {
            StoreWord<uint16_t>(target + i, LoadWord<uint16_t>(source + i, BYTEORDER_HOST),
                                BYTEORDER_CONSOLE);
        } else {
            StoreWord<uint32_t>(target + i, LoadWord<uint32_t>(source + i, BYTEORDER_HOST),
                                BYTEORDER_CONSOLE);
        }
    }
}

// Float to a clamped fixed-point integer of the target type.
void StoreFixed(unsigned char* p, AttributeType type, float value, unsigned int mul,
                ByteOrder order) {
    // Example: 1.5 with frac 8 gives mul 256 and 384. U16 stores 384, U8 clamps to 255 and S8 to
    // 127. Other types write nothing.
    const int32_t scaled = TruncateToInt(value * static_cast<float>(mul));
    switch (type) {
    case ATTRIBUTETYPE_U16:
        StoreWord<uint16_t>(p, static_cast<uint16_t>(ClampTo(scaled, 0, 65535)), order);
        break;
    case ATTRIBUTETYPE_S16:
        StoreWord<uint16_t>(p, static_cast<uint16_t>(ClampTo(scaled, -32768, 32767)), order);
        break;
    case ATTRIBUTETYPE_U8:
        *p = static_cast<uint8_t>(ClampTo(scaled, 0, 255));
        break;
    case ATTRIBUTETYPE_S8:
        *p = static_cast<uint8_t>(ClampTo(scaled, -128, 127));
        break;
    default:
        break;
    }
}

// One packed colour word from up to four floats, red in the highest byte. Only the low 8 bits
// of each channel enter the word; a missing alpha is 1, a missing colour channel 0.
uint32_t PackColor(const unsigned char* source, int components, ByteOrder order) {
    uint32_t word = 0;
    for (int channel = 0; channel < 4; ++channel) {
        float value = channel == 3 ? 1.0f : 0.0f;
        // Two components read red and green, leaving blue 0 and alpha 1; three also read blue; the
        // fourth float is read as alpha only when all four exist.
        if (channel < components && (channel < 3 || components == 4)) {
            value = LoadFloat(source + channel * 4, order);
        }
        // 0.5 becomes 127.5 and then 127 (0x7F), and 1.0 becomes 255. -1.0 becomes -255, whose low
        // byte is 0x01.
        const uint32_t byte = static_cast<uint32_t>(TruncateToInt(value * 255.0f)) & 0xFFu;
        word |= byte << (24 - 8 * channel);
    }
    return word;
}

// One packed colour word from three or four channel bytes, red in the highest byte; a missing
// alpha is opaque.
uint32_t PackColorBytes(const unsigned char* source, int components) {
    uint32_t word = 0;
    for (int channel = 0; channel < 4; ++channel) {
        // Bytes 10, 20, 30 with three components pack to 0x0A141EFF.
        const uint32_t byte = channel < components ? source[channel] : 0xFFu;
        word |= byte << (24 - 8 * channel);
    }
    return word;
}

// The 3-3-2 colour byte of a packed colour word and back.
uint8_t ColorWordToByte(uint32_t c) {
    // Keeps the top three bits of the second byte from the top, the top three bits of the third
    // byte and the top two bits of the lowest byte. For example, 0x00E0E0C0 becomes 0xFF.
    return static_cast<uint8_t>((((c >> 21) & 0x7u) << 5) | (((c >> 13) & 0x7u) << 2) |
                                ((c >> 6) & 0x3u));
}

uint32_t ColorByteToWord(uint8_t b) {
    // Puts the fields back where ColorWordToByte took them and sets the highest byte to 0xFF. The
    // dropped low bits come back as zero, so 0xFF becomes 0xFFE0E0C0.
    return 0xFF000000u | (static_cast<uint32_t>((b >> 5) & 0x7u) << 21) |
           (static_cast<uint32_t>((b >> 2) & 0x7u) << 13) |
           (static_cast<uint32_t>(b & 0x3u) << 6);
}

// Converts one element; false when the type combination has no conversion.
bool ConvertElement(const unsigned char* source, const AttributeDescription& sd,
                    ByteOrder sourceOrder, unsigned char* target, const AttributeDescription& td,
                    ByteOrder targetOrder) {
    if (sd.components <= 0 || td.components <= 0) {
        return false;
    }
    // The loops below convert only the components both sides have, and extra target components
    // keep their old bytes. The colour cases read sd.components themselves.
    const int components = sd.components < td.components ? sd.components : td.components;
    const AttributeType from = sd.type;
    const AttributeType to = td.type;
    // Narrowing keeps the low 16 bits, so 70000 becomes 4464; the widening case below
    // zero-extends.
    if (from == ATTRIBUTETYPE_U32 && to == ATTRIBUTETYPE_U16) {
        for (int i = 0; i < components; ++i) {
            StoreWord<uint16_t>(target + 2 * i,
                                static_cast<uint16_t>(LoadWord<uint32_t>(source + 4 * i, sourceOrder)),
                                targetOrder);
        }
        return true;
    }
    if (from == ATTRIBUTETYPE_U16 && to == ATTRIBUTETYPE_U32) {
        for (int i = 0; i < components; ++i) {
            StoreWord<uint32_t>(target + 4 * i, LoadWord<uint16_t>(source + 2 * i, sourceOrder),
                                targetOrder);
        }
        return true;
    }
    if (from == ATTRIBUTETYPE_FLOAT &&
        (to == ATTRIBUTETYPE_U16 || to == ATTRIBUTETYPE_S16 || to == ATTRIBUTETYPE_U8 ||
         to == ATTRIBUTETYPE_S8)) {
        // The fixed-point scale comes from the target's frac, so a float of 1.0 with frac 8 is
        // stored as 256.
        const unsigned int mul = AttributeStream::CalcMul(td.frac);
        const int size = AttributeDescription::GetSize(to);
        for (int i = 0; i < components; ++i) {
            StoreFixed(target + size * i, to, LoadFloat(source + 4 * i, sourceOrder), mul,
                       targetOrder);
        }
        return true;
    }
    // U8 components are read as plain bytes, and dividing by 2^frac undoes the fixed point: a U16
    // of 384 with frac 8 gives 1.5.
    if ((from == ATTRIBUTETYPE_U8 || from == ATTRIBUTETYPE_U16) && to == ATTRIBUTETYPE_FLOAT) {
        const float mul = static_cast<float>(AttributeStream::CalcMul(sd.frac));
        for (int i = 0; i < components; ++i) {
            const float value = from == ATTRIBUTETYPE_U8
                                    ? static_cast<float>(source[i])
                                    : static_cast<float>(LoadWord<uint16_t>(source + 2 * i, sourceOrder));
            uint32_t bits;
            const float result = value / mul;
            std::memcpy(&bits, &result, sizeof(bits));
            StoreWord<uint32_t>(target + 4 * i, bits, targetOrder);
        }
        return true;
    }
    // The whole float element, whatever its usage, becomes one packed colour word.
    if (from == ATTRIBUTETYPE_FLOAT && to == ATTRIBUTETYPE_U32) {
        StoreWord<uint32_t>(target, PackColor(source, sd.components, sourceOrder), targetOrder);
        return true;
    }
    // Only a COLOR source narrows to the 3-3-2 byte; other U32-to-U8 pairs fall through to no
    // conversion.
    if (from == ATTRIBUTETYPE_U32 && sd.usage == ATTRIBUTEUSAGE_COLOR && to == ATTRIBUTETYPE_U8) {
        *target = ColorWordToByte(LoadWord<uint32_t>(source, sourceOrder));
        return true;
    }
    if (from == ATTRIBUTETYPE_U8 && sd.usage == ATTRIBUTEUSAGE_COLOR && to == ATTRIBUTETYPE_U32) {
        // One byte is a 3-3-2 colour; three or four are channels, packed like the float ones.
        const uint32_t word = sd.components >= 3 ? PackColorBytes(source, sd.components) : ColorByteToWord(*source);
        StoreWord<uint32_t>(target, word, targetOrder);
        return true;
    }
    // Unlisted pairs, such as signed sources or FLOAT to S32, have no conversion.
    return false;
}

} // namespace

AttributeStream::AttributeStream(void* handle_, const AttributeDescription& description_,
                                 int size_, bool directData_)
    : handle(handle_), size(size_), directData(directData_), description(description_) {
    // The first live stream creates the shared pool.
    if (++lockDataPoolRefCount == 1) {
        lockDataPool = new LockDataPool();
    }
}

AttributeStream::~AttributeStream() {
    // Unlock undoes one nesting level per call, so this loop releases every level before the
    // buffer itself goes.
    while (lockData != nullptr) {
        Unlock();
    }
    // The buffer is destroyed only when this stream owns the handle and it names a device buffer;
    // memory used in place stays with whoever supplied it.
    if (handleOwner && !directData && handle != nullptr) {
        if (RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice()) {
            device->DestroyBuffer(handle);
        } else {
            Error("AttributeStream: no render device to free buffer %p\n", handle);
        }
    }
    if (--lockDataPoolRefCount == 0) {
        delete lockDataPool;
        lockDataPool = nullptr;
    }
}

unsigned int AttributeStream::GetLockedStreamCount() {
    // Counts the pool slots in use, that is, the streams that hold an open lock; the count is 0
    // while no stream exists.
    return lockDataPool != nullptr ? lockDataPool->GetUsedCount() : 0;
}

// count -1 means "to the end". With 10 elements and offset 4 it becomes 6, while a count of 7
// fails. An offset equal to elements passes with count 0.
bool AttributeStream::ResolveRange(int elements, int offset, int& count) {
    if (offset < 0 || offset > elements) {
        return false;
    }
    if (count == -1) {
        count = elements - offset;
    }
    return count >= 0 && count <= elements - offset;
}

void* AttributeStream::LockBufferRange(int lockOffset, int lockSize, LockFlag flag) const {
    // Memory used in place carries no fence header; the caller keeps it alive and unread.
    if (directData) {
        return static_cast<unsigned char*>(handle) + lockOffset;
    }
    RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
    if (device == nullptr) {
        Error("AttributeStream: no render device to lock buffer %p\n", handle);
        return nullptr;
    }
    // The device's pointer, or null on failure, which Lock treats as a failed lock.
    return device->LockBuffer(handle, lockOffset, lockSize, flag);
}

void AttributeStream::UnlockBufferRange(const LockData& lock) const {
    // With no device the range stays mapped, but Unlock still returns the pool slot.
    if (RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice()) {
        device->UnlockBuffer(handle, lock.lockOffset, lock.lockSize,
                             static_cast<LockFlag>(lock.lockFlag));
    }
}

bool AttributeStream::Lock(int offset, int count, LockFlag flag) {
    // A nested Lock only counts up: this call's offset, count and flag are ignored, and the first
    // lock's range stays in force.
    if (lockData != nullptr) {
        ++lockData->lockCounter;
        return true;
    }
    // The range is checked in elements against size; a negative stride is refused before it can
    // produce negative byte offsets.
    if (handle == nullptr || description.stride < 0 || !ResolveRange(size, offset, count)) {
        Error("AttributeStream::Lock: elements %d (+%d) outside a stream of %d\n", offset, count,
              size);
        return false;
    }
    LockData* lock = lockDataPool->Allocate();
    if (lock == nullptr) {
        Error("AttributeStream::Lock: more than %u streams locked at once\n",
              LockDataPool::maxElements);
        return false;
    }
    // The byte range follows from stride: with stride 12, offset 2 and count 3 it gives lockOffset
    // 24 and lockSize 36.
    lock->lockOffset = offset * description.stride;
    lock->lockSize = count * description.stride;
    lock->lockFlag = flag;
    lock->lockCounter = 1;
    lock->data = LockBufferRange(lock->lockOffset, lock->lockSize, flag);
    // The slot goes back to the pool so that a failed mapping does not keep a slot in use.
    if (lock->data == nullptr) {
        lockDataPool->Free(lock);
        return false;
    }
    lockData = lock;
    return true;
}

void AttributeStream::Unlock() {
    if (lockData == nullptr) {
        return;
    }
    // Only the Unlock that balances the first Lock unmaps the range and frees the slot; an Unlock
    // with no lock open does nothing.
    if (--lockData->lockCounter > 0) {
        return;
    }
    UnlockBufferRange(*lockData);
    lockDataPool->Free(lockData);
    lockData = nullptr;
}

bool AttributeStream::SetHandle(void* newHandle) {
    // The open lock maps the current handle, so the handle cannot change until every level is
    // unlocked.
    if (lockData != nullptr) {
        return false;
    }
    handle = newHandle;
    return true;
}

void* AttributeStream::GetLockedData() const {
    return lockData != nullptr ? lockData->data : nullptr;
}

void* AttributeStream::GetLockedElement(int element, int count) const {
    if (lockData == nullptr || element < 0 || count < 0) {
        return nullptr;
    }
    // Byte positions are computed in 64 bits so that element × stride cannot overflow int.
    const long long begin = static_cast<long long>(element) * description.stride;
    const long long end = static_cast<long long>(element + static_cast<long long>(count)) * description.stride;
    // The elements must lie inside the mapped range. With lockOffset 24, lockSize 36 and stride
    // 12, element 3 with count 2 spans bytes 36 to 60 and maps to data + 12.
    if (begin < lockData->lockOffset ||
        end > static_cast<long long>(lockData->lockOffset) + lockData->lockSize) {
        return nullptr;
    }
    return static_cast<unsigned char*>(lockData->data) + (begin - lockData->lockOffset);
}

void* AttributeStream::LockForTransfer(int offset, int& count, LockFlag flag) {
    // count is resolved in place, so the caller gets the real element count when it passed -1.
    if (!ResolveRange(size, offset, count)) {
        Error("AttributeStream: elements %d (+%d) outside a stream of %d\n", offset, count, size);
        return nullptr;
    }
    // The attribute must lie inside its element, or the last element would reach past the
    // buffer.
    if (description.startOffset < 0 ||
        description.startOffset + description.GetAttributeSize() > description.stride) {
        Error("AttributeStream: attribute at %d of %d bytes does not fit elements of %d\n",
              description.startOffset, description.GetAttributeSize(), description.stride);
        return nullptr;
    }
    if (!Lock(offset, count, flag)) {
        return nullptr;
    }
    // A lock already open keeps its own range: the elements are addressed inside it, and must
    // lie in it.
    void* first = GetLockedElement(offset, count);
    // This catches a nested lock whose older range does not cover these elements; the Unlock below
    // undoes only the level this call added.
    if (first == nullptr) {
        Error("AttributeStream: elements %d (+%d) outside the open lock\n", offset, count);
        Unlock();
    }
    return first;
}

bool AttributeStream::Fill(const void* sourceData, const AttributeDescription& sourceDescription,
                           int offset, int count, LockFlag flag) {
    // Source elements in host order are written into the stream in console order, over the count
    // that LockForTransfer resolved.
    void* target = LockForTransfer(offset, count, flag);
    if (target == nullptr) {
        return false;
    }
    Move(sourceData, sourceDescription, BYTEORDER_HOST, target, description, BYTEORDER_CONSOLE,
         count);
    Unlock();
    return true;
}

bool AttributeStream::Extract(void* targetData, const AttributeDescription& targetDescription,
                              int offset, int count) {
    // A read-only lock, since the stream's data is only read here.
    const void* source = LockForTransfer(offset, count, LOCKFLAG_READONLY);
    if (source == nullptr) {
        return false;
    }
    Move(source, description, BYTEORDER_CONSOLE, targetData, targetDescription, BYTEORDER_HOST,
         count);
    Unlock();
    return true;
}

void AttributeStream::Move(const void* sourceData, const AttributeDescription& sourceDescription,
                           ByteOrder sourceOrder, void* targetData,
                           const AttributeDescription& targetDescription, ByteOrder targetOrder,
                           int count) {
    // Different types always take the conversion path, even when the strides match.
    if (sourceDescription.type != targetDescription.type) {
        ConvertElements(sourceData, sourceDescription, 0, targetData, targetDescription, 0, count,
                        sourceOrder, targetOrder);
    } else if (sourceDescription.stride == targetDescription.stride &&
               targetDescription.stride == targetDescription.GetAttributeSize() &&
               sourceDescription.stride == sourceDescription.GetAttributeSize()) {
        // Both tightly packed and alike: the whole range is one block.
        CopyAtOnce(sourceData, sourceDescription, 0, targetData, targetDescription, 0, count,
                   sourceOrder, targetOrder);
    } else {
        // Same type but padded or differently strided elements: each element is copied separately.
        CopyElements(sourceData, sourceDescription, 0, targetData, targetDescription, 0, count,
                     sourceOrder, targetOrder);
    }
}

void AttributeStream::CopyAtOnce(const void* sourceData,
                                 const AttributeDescription& sourceDescription, int sourceOffset,
                                 void* targetData, const AttributeDescription& targetDescription,
                                 int targetOffset, int count, ByteOrder sourceOrder,
                                 ByteOrder targetOrder) {
    if (count <= 0) {
        return;
    }
    // count × stride covers the whole range only because Move sends here only equal strides that
    // also equal the attribute size. For example, 10 elements of three floats give 120 bytes.
    CopyComponents(ElementAt(sourceData, sourceDescription, sourceOffset),
                   ElementAt(targetData, targetDescription, targetOffset),
                   count * targetDescription.stride, targetDescription.GetComponentSize(),
                   sourceOrder != targetOrder);
}

void AttributeStream::CopyElements(const void* sourceData,
                                   const AttributeDescription& sourceDescription,
                                   int sourceOffset, void* targetData,
                                   const AttributeDescription& targetDescription,
                                   int targetOffset, int count, ByteOrder sourceOrder,
                                   ByteOrder targetOrder) {
    const int targetSize = targetDescription.GetAttributeSize();
    const int sourceSize = sourceDescription.GetAttributeSize();
    // Only the bytes both sides have are copied: a four-float source into a three-float target
    // copies 12 bytes per element, and any extra target bytes stay untouched.
    const int bytes = sourceSize < targetSize ? sourceSize : targetSize;
    for (int i = 0; i < count; ++i) {
        CopyComponents(ElementAt(sourceData, sourceDescription, sourceOffset + i),
                       ElementAt(targetData, targetDescription, targetOffset + i), bytes,
                       targetDescription.GetComponentSize(), sourceOrder != targetOrder);
    }
}

void AttributeStream::ConvertElements(const void* sourceData,
                                      const AttributeDescription& sourceDescription,
                                      int sourceOffset, void* targetData,
                                      const AttributeDescription& targetDescription,
                                      int targetOffset, int count, ByteOrder sourceOrder,
                                      ByteOrder targetOrder) {
    // Whether an element converts depends only on the two descriptions and not on the data, so
    // either every element is written or none is.
    for (int i = 0; i < count; ++i) {
        if (!ConvertElement(ElementAt(sourceData, sourceDescription, sourceOffset + i),
                            sourceDescription, sourceOrder,
                            ElementAt(targetData, targetDescription, targetOffset + i),
                            targetDescription, targetOrder)) {
            return;
        }
    }
}

unsigned int AttributeStream::CalcMul(int frac) {
    // frac 8 gives 256 and frac 0 gives 1. Only the low six bits of frac count, and shifts from 32
    // to 63 give 0.
    const unsigned int shift = static_cast<unsigned int>(frac) & 63u;
    return shift < 32 ? 1u << shift : 0u;
}
