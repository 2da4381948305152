#pragma once
#include "Console/os/OSTypes.h"

// An 8-bit-per-channel colour as the graphics library takes it.
struct GXColor {
    u8 r;
    u8 g;
    u8 b;
    u8 a;
};

// A signed colour for the TEV's colour registers, which hold 11-bit signed values
// (-1024 to 1023, read as fractions of 255).
struct GXColorS10 {
    s16 r;
    s16 g;
    s16 b;
    s16 a;
};
