#pragma once
#include "Console/os/OSTypes.h"

// The 32-byte value a model file begins with: a 16-byte signature that tells the pointer size
// and byte order of the platform that wrote the file, the header size and the header format.
// This host is "this platform": 64-bit pointers, little-endian.
class MagicValue {
public:
    static constexpr u32 THIS_POINTER_SIZE = 64;
    static constexpr bool THIS_LITTLE_ENDIAN = true;

    struct Properties {
        u32 pointerSize = 0;
        bool littleEndian = false;
    };

    // The signature's pointer size and byte order; false (with a warning) for an unknown one.
    static bool GetMagicValueProperties(const u8* magic, Properties& properties);
    // The header size (in this host's order), whether the file is byte-reversed here and
    // whether its pointer size differs; false for an unknown signature.
    static bool IsGrannyFile(const u8* magic, u32& headerSize, bool& isByteReversed, bool& pointerSizeDiffers);
    // Replaces an old or word-reversed signature by the standard one of its row.
    static void NormalizeMagicValue(u8* magic);
    static Properties GetThisPlatformProperties() { return {THIS_POINTER_SIZE, THIS_LITTLE_ENDIAN}; }
    // The standard 32-byte magic value of a platform; false when there is none.
    static bool GetMagicValueForPlatform(u32 pointerSize, bool littleEndian, u8* magic);
    // True when the signatures are equal, or equal with every 32-bit word byte-reversed (which
    // sets reversed).
    static bool DoesMagicValueMatch(const u8* a, const u8* b, bool& reversed);
};
