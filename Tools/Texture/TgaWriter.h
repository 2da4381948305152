#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes Truevision TGA files from an RGBA8 image (four bytes a texel, red first, rows top
// first): colour-mapped (types 1 and 9, 8-bit indices into a map of 16-, 24- or 32-bit entries)
// or true colour (types 2 and 10, 24 or 32 bits), raw or run-length packed, stored bottom up
// (the format's usual order) or top down.
class TgaWriter {
public:
    struct Options {
        std::uint8_t imageType = 2;  // 1, 2, 9 or 10
        // Bits a texel for types 2 and 10 (24 or 32); bits a colour-map entry for 1 and 9
        // (16, 24 or 32; 16-bit entries are A1R5G5B5).
        std::uint8_t depth = 32;
        bool topDown = false;
        // The alpha bits announced in the descriptor for 32-bit texels; 0 makes a reader
        // take every texel as opaque.
        std::uint8_t alphaBits = 8;
        std::string imageId;  // the optional image-ID field, at most 255 bytes
    };

    // False, with error set, for an unknown type or depth, a side of 0 or above 65535, an
    // image whose size is not width x height x 4 bytes, or a colour-mapped image of more
    // than 256 colours.
    static bool Write(std::span<const std::uint8_t> rgba, std::uint32_t width,
                      std::uint32_t height, const Options& options,
                      std::vector<std::uint8_t>& file, std::string& error);
};
