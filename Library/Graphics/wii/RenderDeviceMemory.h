#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Platform/MemoryLayer.h"

// Memory the graphics processor reads, shared by the render device's set-up, batches and
// buffers: 32-byte aligned (the data after a four-byte header, when offsetFour is set), under
// the heap hint and in the allocation group given.
unsigned char* AllocDeviceMemory(u32 bytes, HeapHint hint, AllocGroup group, bool offsetFour);

// A device buffer: one allocation, a 32-bit token header, then the data (the handle).
void* AllocBuffer(u32 dataBytes, bool alignData);
