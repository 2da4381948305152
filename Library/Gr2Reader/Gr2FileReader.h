#pragma once
#include "Console/os/OSTypes.h"

// Where the model-file reader takes its bytes from: reads at a position, and the length of the
// whole source, against which every stored offset and size is checked before memory is set
// aside for it.
class Gr2FileReader {
public:
    virtual ~Gr2FileReader() = default;
    // Up to count bytes from position into buffer; the bytes read (fewer at the end).
    virtual u32 ReadAtMost(u32 position, u32 count, void* buffer) = 0;
    virtual u64 Length() const = 0;
};
