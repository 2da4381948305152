#pragma once
#include "Console/os/OSTypes.h"

// How the encoders compress.
struct SectionCompressionOptions {
    // The largest match distance (at most 0x3ffff, what both decoders accept).
    u32 maxDistance = 0x3ffff;
    // Announce the largest alphabets instead of the counts the data needs: the escape then
    // never retires. The counts are smaller and code better.
    bool fullAlphabets = false;
};
