#pragma once
#include "Library/Gr2Reader/Gr2FileReader.h"

#include <cstddef>

// A model file held in memory by the caller, who keeps it alive while it is read.
class Gr2MemoryReader : public Gr2FileReader {
public:
    Gr2MemoryReader(const void* data, std::size_t size) : data(static_cast<const u8*>(data)), size(size) {}

    u32 ReadAtMost(u32 position, u32 count, void* buffer) override;
    u64 Length() const override { return size; }

private:
    const u8* data;
    std::size_t size;
};
