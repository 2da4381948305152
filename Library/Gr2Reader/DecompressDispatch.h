#pragma once
#include "Console/os/OSTypes.h"

// Hands a compressed section to the decompressor of its compression type.
class DecompressDispatch {
public:
    // The whole section, with its two area boundaries as the decompressor's stop points; false
    // for an unknown type (reported) or when the decompressor fails.
    static bool DecompressData(u32 compression, bool fileIsByteReversed, int compressedSize, void* compressed,
                               int stop0, int stop1, int decompressedSize, void* decompressed);
    // One chunk without stop points.
    static bool DecompressDataChunk(u32 compression, bool fileIsByteReversed, int compressedSize, void* compressed,
                                    int decompressedSize, void* decompressed);
    // Bytes the stored copy of a compressed section needs beyond its size.
    static int GetCompressedBytesPaddingSize(u32 compression);
};
