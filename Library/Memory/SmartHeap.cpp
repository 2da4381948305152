#include "Library/Memory/SmartHeap.h"

#include "Library/Debug/Debug.h"
#include "Library/Memory/MemoryUtil.h"

#include <cstring>

namespace {

constexpr u32 SMART_POOL_SIZES[SmartHeap::POOL_COUNT] = {8, 16, 32, 64, 96, 128};
// Owner number of the smallest pool holding a request, by the request's size in 8-byte
// units rounded up (0 to 16).
constexpr u8 SMART_POOL_BY_EIGHTS[] = {1, 1, 2, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6};
static_assert(sizeof(SMART_POOL_BY_EIGHTS) == 128 / 8 + 1, "one entry per 8 bytes up to 128");
constexpr const char* SMART_POOL_LABELS[SmartHeap::POOL_COUNT] = {"8 B", "16 B", "32 B", "64 B", "96 B", "128 B"};

void WriteOwner(void* block, u32 owner) {
    std::memcpy(block, &owner, sizeof(owner));
}

}  // namespace

SmartHeap::SmartHeap(u32 heapIndex, const char* name, bool memPoolsEnabled)
    : Heap(heapIndex, name),
      ownsBuffer(false),
      buffer(nullptr),
      mem8(SMART_POOL_SIZES[0], this),
      mem16(SMART_POOL_SIZES[1], this),
      mem32(SMART_POOL_SIZES[2], this),
      mem64(SMART_POOL_SIZES[3], this),
      mem96(SMART_POOL_SIZES[4], this),
      mem128(SMART_POOL_SIZES[5], this),
      memPoolsEnabled(memPoolsEnabled),
      poolsByNumber{nullptr, &mem8, &mem16, &mem32, &mem64, &mem96, &mem128},
      memAddressVAZ(0) {}

SmartHeap::SmartHeap(u32 heapIndex, u8* buffer, u32 size, u32 alignment, const char* name, DumpType dump,
                     bool findBest, bool ownsBuffer)
    : SmartHeap(heapIndex, name, true) {
    this->ownsBuffer = ownsBuffer;
    this->buffer = buffer;
    this->dump = dump;
    this->findBest = findBest;
    Init(buffer, size, alignment);
}

SmartHeap::~SmartHeap() {
    if (!ownsBuffer) {
        return;  // the pools hand their chunks back as they go
    }
    ScopedLock guard(*activeLock);
    for (u32 number = 1; number <= POOL_COUNT; ++number) {
        PoolByNumber(number)->Clear();
    }
    if (firstAlloc != nullptr) {
        Dump();
    }
    firstAlloc = nullptr;
    firstFree = nullptr;
    bufferPtr = nullptr;
    delete[] buffer;
    buffer = nullptr;
}

u32 SmartHeap::PoolNumberFor(u32 bytes) {
    return bytes <= SMART_POOL_SIZES[POOL_COUNT - 1] ? SMART_POOL_BY_EIGHTS[(bytes + 7) / 8] : 0;
}

MemoryPool* SmartHeap::PoolByNumber(u32 number) {
    return number <= POOL_COUNT ? poolsByNumber[number] : nullptr;
}

const MemoryPool* SmartHeap::GetPool(u32 number) const {
    return const_cast<SmartHeap*>(this)->PoolByNumber(number);
}

u32 SmartHeap::GetOwner(const void* p) {
    u32 owner = 0;
    std::memcpy(&owner, static_cast<const u8*>(p) - OWNER_WORD_BYTES, sizeof(owner));
    return owner;
}

bool SmartHeap::PoolServes(u32 alignment, u32 alignmentOffset) const {
    // Pool user data is 8-aligned: it serves any alignment up to 8 whose offset it meets.
    const u32 a = alignment == 0 ? static_cast<u32>(defaultAlignment) : alignment;
    return memPoolsEnabled && a <= MAX_POOL_ALIGNMENT && a != 0 && alignmentOffset % a == 0;
}

void* SmartHeap::Alloc(u32 size, u32 alignment, u32 alignmentOffset) {
    if (size > MAX_BLOCK_LENGTH) {
        return nullptr;
    }
    ScopedLock guard(*activeLock);
    const u32 need = size + OWNER_WORD_BYTES;
    u32 owner = PoolServes(alignment, alignmentOffset) ? PoolNumberFor(need) : 0;
    void* block = owner != 0 ? PoolByNumber(owner)->Alloc() : nullptr;
    if (block == nullptr) {
        // Also when a pool cannot get a chunk: a heap block may still fit.
        owner = 0;
        block = DoAlloc(need, alignment, alignmentOffset + OWNER_WORD_BYTES);
    }
    if (block == nullptr) {
        return nullptr;
    }
    WriteOwner(block, owner);
    return static_cast<u8*>(block) + OWNER_WORD_BYTES;
}

void SmartHeap::Free(void* p) {
    if (p == nullptr || !HasMemory()) {
        return;
    }
    ScopedLock guard(*activeLock);
    CheckSolidBlock(p);
    u8* const block = static_cast<u8*>(p) - OWNER_WORD_BYTES;
    const u32 owner = GetOwner(p);
    if (owner == 0) {
        DoFree(block);
    } else if (MemoryPool* const pool = PoolByNumber(owner)) {
        pool->Free(block);
    }
    // Any other owner word is no block of this heap: leaving it alone keeps the heap whole.
}

void* SmartHeap::AllocFromEnd(u32 size, u32 alignment, u32 /*alignmentOffset*/) {
    if (size > MAX_BLOCK_LENGTH) {
        return nullptr;
    }
    ScopedLock guard(*activeLock);
    void* const block = DoAllocFromEnd(size + OWNER_WORD_BYTES, alignment, OWNER_WORD_BYTES);
    if (block == nullptr) {
        return nullptr;
    }
    WriteOwner(block, 0);
    return static_cast<u8*>(block) + OWNER_WORD_BYTES;
}

void* SmartHeap::AllocWithKnownSize(u32 size) {
    ScopedLock guard(*activeLock);
    if (memPoolsEnabled) {
        if (MemoryPool* const pool = PoolByNumber(PoolNumberFor(size))) {
            // No fallback to the heap: the free chooses the pool by size again.
            return pool->Alloc();
        }
    }
    return DoAlloc(size, 0, 0);
}

void SmartHeap::FreeWithKnownSize(void* p, u32 size) {
    if (p == nullptr || !HasMemory()) {
        return;
    }
    ScopedLock guard(*activeLock);
    CheckSolidBlock(p);
    MemoryPool* const pool = memPoolsEnabled ? PoolByNumber(PoolNumberFor(size)) : nullptr;
    if (pool != nullptr) {
        pool->Free(p);
    } else {
        DoFree(p);
    }
}

void* SmartHeap::AllocDirect(u32 size) {
    return Heap::Alloc(size, 0, 0);
}

void SmartHeap::FreeDirect(void* p) {
    CheckSolidBlock(p);
    Heap::Free(p);
}

void SmartHeap::CheckSolidBlock(const void* p) const {
    if (memAddressVAZ != 0 && reinterpret_cast<std::uintptr_t>(p) <= memAddressVAZ) {
        Error("Freeing memory from solid VAZ block");
    }
}

bool SmartHeap::IsPoolChunk(const void* p) const {
    for (u32 number = 1; number <= POOL_COUNT; ++number) {
        if (GetPool(number)->IsChunk(p)) {
            return true;
        }
    }
    return false;
}

void SmartHeap::Dump() const {
    ScopedLock guard(*activeLock);
    if (dump != DUMP_NO_CONTENT) {
        for (u32 number = 1; number <= POOL_COUNT; ++number) {
            const char* const label = SMART_POOL_LABELS[number - 1];
            MemoryUtil::DumpText(label, static_cast<u32>(std::strlen(label)));
            GetPool(number)->DumpElements(dump == DUMP_STRING_DATA);
        }
    }
    DoDumpHeap([](const void* user, const void* context) {
                   return static_cast<const SmartHeap*>(context)->IsPoolChunk(user);
               },
               this, MemoryUtil::TEXT_LINE_LIMIT);
}
