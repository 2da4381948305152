#pragma once
#include "Console/os/OSTypes.h"

class Heap;

// The single entrance to memory. The global allocation operators call MemoryAlloc and
// MemoryFree for the threads registered here; each thread steers its allocations with six
// small stacks (heap hint, alignment, alignment offset, direction, group, type).
//
// Which allocations reach the program heaps on this host: the global operators new, new[],
// delete and delete[] (every form) are defined beside MemoryAlloc. They serve a thread from
// the heaps only while it is registered here and no HostAllocScope is active on it. A thread
// registers by calling IsMainThread first (the main thread), GetCurrentThreadIndex, any Push
// or Begin of the stacks, or MemoryAlloc; UnregisterCurrentThread ends it. Everything else
// (static initialisation before main, the threads of the host's libraries, the alarm thread)
// gets the host allocator and never takes a slot. A delete goes by the block's address: a
// block inside the arenas goes to MemoryFree, any other to the host's free. The heaps are set
// up at the first allocation that reaches them.
//
// Stacks hold 16 entries per thread: deeper pushes are counted (so pops stay matched) but
// not stored, and read as the 16th entry; a pop of an empty stack does nothing. Reading a
// stack registers nothing: an unregistered thread reads the empty-stack defaults.

enum HeapHint {
    HEAPHINT_MEM1 = 0,
    HEAPHINT_MEM2 = 1,
    HEAPHINT_SYSTEM = 2,
    HEAPHINT_MEM1_TEMP = 3,
    HEAPHINT_MEM2_DEBUG = 0,
};

enum HeapAlignment {
    HEAPALIGNMENT_DEFAULT = 0,
    HEAPALIGNMENT_32 = 1,
};

enum HeapAlignmentOffset {
    HEAPALIGNMENT_OFFSET_DEFAULT = 0,
    HEAPALIGNMENT_OFFSET_4 = 1,
};

enum HeapAllocDirection {
    HEAPALLOC_DIRECTION_LEFT = 0,
    HEAPALLOC_DIRECTION_RIGHT = 1,
};

enum AllocGroup {
    ALLOCGROUP_DEFAULT,
    ALLOCGROUP_PLAYER_GEOMETRY,
    ALLOCGROUP_PLAYER_TEXTURES,
    ALLOCGROUP_NPC_GEOMETRY,
    ALLOCGROUP_NPC_TEXTURES,
    ALLOCGROUP_PLAYER_ANIMATIONS,
    ALLOCGROUP_NPC_ANIMATIONS,
    ALLOCGROUP_ANIMATION_SYSTEM,
    ALLOCGROUP_RENDERING_FIFO,
    ALLOCGROUP_ENV_ANIMATIONS,
    ALLOCGROUP_COLLISION_GEOMETRY,
    ALLOCGROUP_PHYSICS,
    ALLOCGROUP_LEVEL_CLASS_INSTANCES,
    ALLOCGROUP_PROPS_ANIMATIONS,
    ALLOCGROUP_LIVEMOVE,
    ALLOCGROUP_PVS,
    ALLOCGROUP_MEMORY_MAPPED_FILES,
    ALLOCGROUP_SHADOWS,
    ALLOCGROUP_HDR_LUMINANCE_TARGET,
    ALLOCGROUP_FULLSCREEN_RENDERTARGET,
    ALLOCGROUP_FRAMEBUFFER,
    ALLOCGROUP_STREAMING,
    ALLOCGROUP_ILLUMINATION_OCTREE,
    ALLOCGROUP_SOUND,
    ALLOCGROUP_PROPS_GEOMETRY_TEXTURES,
    ALLOCGROUP_PARTICLES,
    ALLOCGROUP_PARTICLES_TEXTURES,
    ALLOCGROUP_INGAME_TEXTS,
    ALLOCGROUP_FONTS,
    ALLOCGROUP_CUTSCENES,
    ALLOCGROUP_MENU,
    ALLOCGROUP_HUD,
    ALLOCGROUP_INVENTORY,
    ALLOCGROUP_SKYDOME,
    ALLOCGROUP_DEBUG,
    ALLOCGROUP_HBM,
    ALLOCGROUP_SPECIAL_FX,
    ALLOCGROUP_DYNAMIC_VU,
    ALLOCGROUP_RENDER3D,
    ALLOCGROUP_TEMP1,
    ALLOCGROUP_TEMP2,
    ALLOCGROUP_TEMP3,
    ALLOCGROUP_TEMP4,
    ALLOCGROUP_TEMP5,
    ALLOCGROUP_COUNT,
};

enum AllocType {
    ALLOCTYPE_DEFAULT = 0,
    ALLOCTYPE_GRANNY = 1,
    ALLOCTYPE_TEXTURES = 2,
    ALLOCTYPE_GEOMETRY = 3,
    ALLOCTYPE_ANIMATIONS = 4,
    ALLOCTYPE_TEMP1 = 5,
    ALLOCTYPE_TEMP2 = 6,
    ALLOCTYPE_TEMP3 = 7,
    ALLOCTYPE_TEMP4 = 8,
    ALLOCTYPE_TEMP5 = 9,
    ALLOCTYPE_COUNT = 10,
};

// 8 on this host: pointers and 64-bit values need it (the console's 4 held for its 32-bit
// types). HEAPALIGNMENT_DEFAULT means this alignment.
constexpr u32 MEMORY_DEFAULT_ALIGNMENT = 8;
// Requests that cannot fit a heap block's 27-bit length are out of memory.
constexpr u32 MEMORY_MAX_REQUEST = (1u << 27) - 1;

// Never null: when no heap can serve the request the program stops with "MEM1 overflow",
// "MEM2 overflow" or "MEM overflow", after the thread's heap hint. A size of 0 gets a block
// of the alignment's size.
void* MemoryAlloc(u32 size);
void MemoryFree(void* p);
void InitMemoryAlloc();
// How many allocations the program heaps have served since the start, from every thread:
// the check that a loop allocates nothing.
u64 GetHeapAllocationCount();
// Of those, how many the temporary heap served (while it is set up, for HEAPHINT_MEM1_TEMP).
u64 GetTempHeapAllocationCount();

void PushHint(HeapHint hint, bool force);
void PopHint();
HeapHint GetCurrentHint();

void PushHeapAlignment(HeapAlignment alignment);
void PopHeapAlignment();
HeapAlignment GetCurrentHeapAlignment();
void PushHeapAlignmentOffset(HeapAlignmentOffset offset);
void PopHeapAlignmentOffset();
HeapAlignmentOffset GetCurrentHeapAlignmentOffset();
void PushHeapAllocDirection(HeapAllocDirection direction);
void PopHeapAllocDirection();
HeapAllocDirection GetCurrentHeapAllocDirection();

void BeginAllocGroup(AllocGroup group);
void EndAllocGroup();
AllocGroup GetCurrentAllocGroup();
void BeginAllocType(AllocType type);
void EndAllocType();
AllocType GetCurrentAllocType();

u32 GetDefaultAlignment();
// Sets up the temporary heap HT at the top end of H1, or releases it (0 or another size)
// when it holds no live blocks; a new size is never applied in the call that releases.
// Nothing is set up when H1 cannot supply the block or the size is negative.
void SetTempMemSize(i32 size);
// H1's statistics for HEAPHINT_MEM1, H2's for HEAPHINT_MEM2; all 0 for other hints.
void GetMemoryStatistics(HeapHint hint, u32& count, u32& totalFree, u32& biggestBlock);

// Gives the system back the free pages of the program heaps (Heap::ReturnFreePages): for the
// moment a level is unloaded, so that what one event touched is not still held while the next
// touches its own. Answers the bytes given back.
u32 ReturnFreeHeapPages();

// The program heaps; the first call of any of these sets up memory as the first allocation
// would.
Heap* GetHeap1();
Heap* GetHeap2();
Heap* GetHeapTemp();
void GetHeaps(Heap*& h1, Heap*& h2);

// The first call records the calling thread as the main thread (and registers it); later
// calls only compare, registering nobody.
bool IsMainThread();
// The calling thread's slot (0 to 15), taken at the first call. With all 16 slots taken a
// thread shares index 0, and takes a slot once one is free again.
u32 GetCurrentThreadIndex();
// Frees the calling thread's slot; from then on its allocations go to the host allocator.
// Its stacks are not reset: a thread must leave them balanced.
void UnregisterCurrentThread();

void MemCopy(void* dst, const void* src, i32 n);
void MemSet(void* dst, i32 value, i32 n);
// The same result as memset of the low byte of value; nothing for n <= 0.
void WiiMemSet(void* dst, i32 value, i32 n);
