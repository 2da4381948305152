#pragma once
#include "Console/os/OSTypes.h"

// An 8-bit-per-channel colour as the graphics library takes it.
struct GXColor {
    u8 r;
    u8 g;
    u8 b;
    u8 a;
};
