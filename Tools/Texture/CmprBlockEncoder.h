#pragma once
#include <array>
#include <cstdint>

// Encodes a 4 x 4 block of the compressed format (CMPR): two RGB565 colours c0 and c1,
// then a byte per row of four 2-bit indices, the leftmost texel in the top bits. With
// c0 > c1 the indices pick c0, c1, (2 c0 + c1) / 3 and (c0 + 2 c1) / 3; otherwise c0, c1,
// (c0 + c1) / 2 and transparent black.
//
// A simple encoder, the same output for the same block: texels with alpha below 128 are
// transparent; the two opaque texels farthest apart are the end colours; each opaque texel
// takes the nearest colour the block can show (the first on a tie). A block with a
// transparent texel, or whose end colours are equal in RGB565, uses the three-colour mode.
class CmprBlockEncoder {
public:
    using Texels = std::array<std::array<std::uint8_t, 4>, 16>;  // RGBA, rows top first

    static void Encode(const Texels& texels, std::uint8_t* block);

private:
    using Colours = std::array<std::array<std::uint8_t, 4>, 4>;

    static bool IsTransparent(const std::array<std::uint8_t, 4>& texel) { return texel[3] < 128; }
    static void FindEnds(const Texels& texels, std::uint16_t& first, std::uint16_t& second);
    static Colours ColoursOf(std::uint16_t c0, std::uint16_t c1);
    static std::uint32_t NearestIndex(const std::array<std::uint8_t, 4>& texel,
                                      const Colours& colours, std::uint32_t count);
};
