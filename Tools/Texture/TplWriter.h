#pragma once
#include "Tools/Texture/TexelFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes the console's texture palette files (TPL), big-endian: the 12-byte file header, the
// image table, then each texture's 36-byte header, its palette's 12-byte header, and the
// palette and texel data on 32-byte boundaries.
class TplWriter {
public:
    static constexpr std::uint32_t MAGIC = 0x0020AF30;

    struct Texture {
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        TexelFormat format = TexelFormat::CMPR;
        std::vector<std::uint8_t> texels;  // tiled, as TexelEncoder lays them out
        // Colour-index formats only: big-endian 16-bit entries.
        bool hasPalette = false;
        TlutFormat paletteFormat = TlutFormat::RGB565;
        std::vector<std::uint8_t> palette;
        std::uint32_t wrapS = 0;
        std::uint32_t wrapT = 0;
        std::uint32_t minFilter = 1;
        std::uint32_t magFilter = 1;
        float lodBias = 0.0f;
    };

    // False, with error set, for no texture, a side of 0, or a palette of no entries or
    // more than 65535.
    static bool Write(const std::vector<Texture>& textures, std::vector<std::uint8_t>& file,
                      std::string& error);

    // A texture from an RGBA8 picture (four bytes a texel, red first, rows top first),
    // encoded with TexelEncoder; the colour-index formats get the palette it builds.
    static bool Encode(std::span<const std::uint8_t> rgba, std::uint32_t width,
                       std::uint32_t height, TexelFormat format, TlutFormat paletteFormat,
                       Texture& texture, std::string& error);
};
