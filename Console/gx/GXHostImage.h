#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// A picture read back from the stand-in's frame buffers: RGBA, 4 bytes a pixel, rows top
// first (the console's orientation, not GL's).
struct GXHostImage {
    u32 width = 0;
    u32 height = 0;
    std::vector<u8> rgba;
};
