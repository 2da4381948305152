#pragma once
#include "Console/os/OSTypes.h"

#include <vector>

// A minimal PNG encoder for screenshots: 8-bit RGBA, no interlacing, every row filtered with
// "none" and the whole image in one zlib stream. Rows are given top first.
class PngWriter {
public:
    // False when the sizes are zero or the pixels are fewer than width x height x 4 bytes.
    static bool Encode(const u8* rgba, u32 width, u32 height, std::vector<u8>& png);
    static bool WriteFile(const char* path, const u8* rgba, u32 width, u32 height);
};
