#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// The walk both compressors' models make when they rescale: every learned slot's count is
// halved; a slot whose count is 1 or less first gives way to the last slot (its count and
// value move in and are checked in turn), and the last slot itself just goes. The escape
// (slot 0) is left to the model.
class SlotHalving {
public:
    struct Result {
        // The first slot with the largest halved count; 0 when no slot is left.
        u32 strongest;
        u32 strongestCount;
        // The halved counts of the slots left, added up.
        u32 total;
    };

    static Result Run(std::vector<u16>& counts, std::vector<u16>& values, u32& seen);
};
