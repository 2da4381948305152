#pragma once
#include "Console/os/OSTypes.h"

class AttributeStream;

// One range of primitives as a prebuilt display list: drawing it is a single call. The list
// is either the batch's own (built from an index stream) or the data of an index stream that
// already holds a display list, in which case the batch keeps one reference to that stream.
class Batch {
public:
    Batch(unsigned char* displayList, int capacity, int length, bool freeDisplayList);
    // Frees an owned list and gives back the reference to the index stream. Batches are
    // destroyed through RenderDevice::DestroyBatch, which first waits until no draw reads them.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    unsigned char* displayList;  // 32-byte aligned
    int capacity;                // bytes allocated
    int length;                  // bytes used (the whole capacity)
    u32 renderToken = 0;         // token of the last draw of this batch
    AttributeStream* indexStream = nullptr;
    bool freeDisplayList;
};
