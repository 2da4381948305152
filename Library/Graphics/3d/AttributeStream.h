#pragma once
#include "Console/os/ByteOrder.h"
#include "Library/Graphics/3d/AttributeDescription.h"
#include "Library/Graphics/3d/FixedSizeAllocator.h"
#include "Library/Graphics/3d/LockData.h"
#include "Library/Graphics/3d/LockFlag.h"
#include "Library/SmartPtr/ReferencedObject.h"


// One attribute in a device buffer: `size` elements laid out by `description`. Locks give the
// processor access to a range of elements; Fill and Extract move data of another layout in and
// out, converting the component type where the two layouts differ.
//
// Byte order: the buffer holds its values in the console's byte order (big-endian), as the
// graphics library reads vertex arrays and display lists; GetLockedData gives those raw bytes.
// The data that callers hand to Fill and take from Extract holds plain host numbers, and the
// stream swaps at that boundary.
class AttributeStream : public ReferencedObject {
public:
    // `directData`: the handle addresses memory the caller owns and uses in place (no device
    // buffer); such memory is never destroyed here.
    AttributeStream(void* handle, const AttributeDescription& description, int size,
                    bool directData);
    ~AttributeStream() override;

    AttributeStream(const AttributeStream&) = delete;
    AttributeStream& operator=(const AttributeStream&) = delete;

    // Locks `count` elements (-1: to the end) from element `offset`. A nested lock only counts
    // up; its range and flag are ignored. False (with a report) for a range outside the stream,
    // a stream without buffer, or when every lock record is in use.
    bool Lock(int offset, int count, LockFlag flag);
    // Ends the outermost lock when the nesting count reaches 0; nothing when not locked.
    void Unlock();
    // The locked bytes (element `offset` of the lock), null when not locked.
    void* GetLockedData() const;
    bool IsLocked() const { return lockData != nullptr; }
    // Element `element` inside the lock in progress, which may have begun before it (a nested
    // lock keeps the outer range); null when not locked or when `count` elements from there
    // leave the locked range.
    void* GetLockedElement(int element, int count) const;

    // Writes `count` elements (-1: all from `offset` to the end) from `sourceData`, laid out by
    // `sourceDescription`, into elements `offset`.. of the stream. False when the lock failed.
    bool Fill(const void* sourceData, const AttributeDescription& sourceDescription, int offset,
              int count, LockFlag flag);
    // Reads `count` elements (-1: to the end) from element `offset` on into `targetData`, laid
    // out by `targetDescription`. False when the lock failed.
    bool Extract(void* targetData, const AttributeDescription& targetDescription, int offset,
                 int count);

    // The copy steps: element i of data laid out by a description starts at the data plus the
    // description's startOffset plus i times its stride.
    // The byte orders say how each side holds its values (both plain host numbers by default).
    static void CopyAtOnce(const void* sourceData, const AttributeDescription& sourceDescription,
                           int sourceOffset, void* targetData,
                           const AttributeDescription& targetDescription, int targetOffset,
                           int count, ByteOrder sourceOrder = BYTEORDER_HOST,
                           ByteOrder targetOrder = BYTEORDER_HOST);
    // Copies min(source, target) attribute size bytes per element: a source attribute smaller
    // than the target's is never read past its end, and the rest of the target stays.
    static void CopyElements(const void* sourceData,
                             const AttributeDescription& sourceDescription, int sourceOffset,
                             void* targetData, const AttributeDescription& targetDescription,
                             int targetOffset, int count, ByteOrder sourceOrder = BYTEORDER_HOST,
                             ByteOrder targetOrder = BYTEORDER_HOST);
    // Converts component types; a combination without a conversion leaves the target unchanged.
    // Per-component conversions convert the components both sides have.
    static void ConvertElements(const void* sourceData,
                                const AttributeDescription& sourceDescription, int sourceOffset,
                                void* targetData, const AttributeDescription& targetDescription,
                                int targetOffset, int count,
                                ByteOrder sourceOrder = BYTEORDER_HOST,
                                ByteOrder targetOrder = BYTEORDER_HOST);
    // 2^frac, the scale of a fixed-point value: the 32-bit shift of 1 by frac modulo 64, so
    // frac 32..63 gives 0.
    static unsigned int CalcMul(int frac);

    // Resolves a count of -1 to the elements from `offset` to the end of `elements`; false for
    // a range outside them.
    static bool ResolveRange(int elements, int offset, int& count);

    void* GetHandle() const { return handle; }
    // Moves the stream onto another buffer of the same layout and size (a vertex unit's buffers
    // used in turn); refused, false, while a lock is open on the buffer it has.
    bool SetHandle(void* newHandle);
    const AttributeDescription& GetDescription() const { return description; }
    int GetSize() const { return size; }
    bool IsHandleOwner() const { return handleOwner; }
    void SetHandleOwner(bool owner) { handleOwner = owner; }
    bool IsDirectData() const { return directData; }
    void SetDirectData(bool direct) { directData = direct; }

    // Live streams share one lock pool; tests read these to see it come and go.
    static int GetLockDataPoolRefCount() { return lockDataPoolRefCount; }
    static unsigned int GetLockedStreamCount();

private:
    // Resolves and checks the range and locks it (or counts up an open lock, whose range must
    // hold those elements); the first element's locked bytes, null after a report.
    void* LockForTransfer(int offset, int& count, LockFlag flag);
    // Moves elements between the caller's data (host order) and the locked range.
    static void Move(const void* sourceData, const AttributeDescription& sourceDescription,
                     ByteOrder sourceOrder, void* targetData,
                     const AttributeDescription& targetDescription, ByteOrder targetOrder,
                     int count);
    void* LockBufferRange(int lockOffset, int lockSize, LockFlag flag) const;
    void UnlockBufferRange(const LockData& lock) const;

    void* handle = nullptr;
    LockData* lockData = nullptr;
    int size = 0;
    bool handleOwner = true;
    bool directData = false;
    AttributeDescription description;

    // Every lock in progress of all streams takes one record; a further lock is refused.
    using LockDataPool = FixedSizeAllocator<LockData, 16>;
    static LockDataPool* lockDataPool;
    static int lockDataPoolRefCount;
};
