#pragma once
#include "Tools/Texture/TexelFormat.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes the game's texture container, TIMG (big-endian): groups of images, each with its
// header, its palette followed by four identification words, and texel data on 32-byte
// boundaries. Within a texture the images of a group are its levels, level 0 first.
//
// The tools keep their own copy of the game's image format numbers (as written by versions
// 2 and 3; version 1 files are written with that version's older numbering).
class TimgWriter {
public:
    enum Format : std::uint8_t {
        FORMAT_I4 = 2,
        FORMAT_I8 = 3,
        FORMAT_R5G5B5 = 4,
        FORMAT_R5G6B5 = 5,
        FORMAT_RGB5A3 = 6,
        FORMAT_A8R8G8B8 = 7,
        FORMAT_DXT1 = 8,
        FORMAT_L8 = 11,
        FORMAT_LA8 = 12,
        FORMAT_L4 = 13,
    };
    enum PaletteFormat : std::uint8_t {
        PALETTE_NONE = 0,
        PALETTE_A8R8G8B8 = 1,
        PALETTE_R5G5B5 = 2,
        PALETTE_R5G6B5 = 3,
        PALETTE_IA8 = 5,
    };

    static constexpr std::uint8_t FLAG_USE_ALPHA = 1;
    static constexpr std::uint8_t FLAG_PACKED = 2;

    struct Image {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t stride = 0;  // bytes a row; any value for packed texels
        std::uint8_t format = FORMAT_A8R8G8B8;
        std::uint8_t paletteFormat = PALETTE_NONE;
        std::uint8_t flags = 0;
        // The palette table; empty when the image has none of its own (then, unless it is
        // the first of its group, it uses the palette of the file's first image).
        std::vector<std::uint8_t> palette;
        // Written right after the palette; by them the game shares palette slots.
        std::array<std::uint32_t, 4> paletteId{};
        std::vector<std::uint8_t> texels;
    };
    using Group = std::vector<Image>;

    // False, with error set, for a version other than 1 to 3, more than one group before
    // version 3, no group, an empty group or more than 255 groups or images in one, or a
    // format version 1 cannot name.
    static bool Write(const std::vector<Group>& groups, std::uint8_t version,
                      std::vector<std::uint8_t>& file, std::string& error);

    // Images from an RGBA8 picture (four bytes a texel, red first, rows top first):
    // Linear: rows of FORMAT_A8R8G8B8 (bytes A, R, G, B), FORMAT_R5G6B5 or FORMAT_RGB5A3
    // (big-endian 16-bit texels), or FORMAT_I8 (indices, with a 256-entry palette of
    // paletteFormat: TlutFormat::RGB565 or IA8).
    static bool Linear(std::span<const std::uint8_t> rgba, std::uint32_t width,
                       std::uint32_t height, Format format, TlutFormat paletteFormat,
                       Image& image, std::string& error);
    // Packed: the texels in the device's tiled layout (TexelEncoder); the colour-index
    // formats C4 and C8 become FORMAT_I4 and FORMAT_I8 with their palette (RGB565 or IA8)
    // filled out to 256 entries, the table the game loads for either.
    static bool Packed(std::span<const std::uint8_t> rgba, std::uint32_t width,
                       std::uint32_t height, TexelFormat format, TlutFormat paletteFormat,
                       Image& image, std::string& error);

    // Identification words derived from a palette's bytes.
    static std::array<std::uint32_t, 4> PaletteId(const std::vector<std::uint8_t>& palette);
};
