#pragma once
#include "Console/os/OSTypes.h"

// Narrow colour channels widen to 8 bits by repeating their bits, so that 0 stays 0 and the
// largest value becomes 255, as the console's texture and vertex units do.
constexpr u8 Widen3(u32 v) { return static_cast<u8>((v << 5) | (v << 2) | (v >> 1)); }
constexpr u8 Widen4(u32 v) { return static_cast<u8>(v * 17); }
constexpr u8 Widen5(u32 v) { return static_cast<u8>((v << 3) | (v >> 2)); }
constexpr u8 Widen6(u32 v) { return static_cast<u8>((v << 2) | (v >> 4)); }
