/*
 * Encodes one 4x4 block of RGBA texels into the console's 8-byte compressed form. The form is two
 * big-endian RGB565 end colours, then four bytes of 2-bit indices, one byte per row. FindEnds
 * picks the two opaque texels farthest apart, and ColoursOf derives the palette the console
 * decodes from them. NearestIndex then maps each texel to its closest palette entry.
 */
#include "Tools/Texture/CmprBlockEncoder.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Texture/TexelPacking.h"

#include <utility>

namespace {

std::uint32_t DistanceSquared(const std::uint8_t* a, const std::uint8_t* b) {
    std::uint32_t sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = int{a[c]} - int{b[c]};
        sum += static_cast<std::uint32_t>(d * d);
    }
    return sum;
}

// Repeats each field's top bits in its low bits so the range ends at 255: a 5-bit 31 gives 255,
// and 16 gives 132.
std::array<std::uint8_t, 4> WidenRGB565(std::uint32_t v) {
    const std::uint32_t r = v >> 11;
    const std::uint32_t g = (v >> 5) & 0x3F;
    const std::uint32_t b = v & 0x1F;
    return {static_cast<std::uint8_t>((r << 3) | (r >> 2)),
            static_cast<std::uint8_t>((g << 2) | (g >> 4)),
            static_cast<std::uint8_t>((b << 3) | (b >> 2)), 255};
}

}  // namespace

void CmprBlockEncoder::Encode(const Texels& texels, std::uint8_t* block) {
    bool anyTransparent = false;
    for (const auto& texel : texels) {
        anyTransparent = anyTransparent || IsTransparent(texel);
    }
    std::uint16_t c0 = 0;
    std::uint16_t c1 = 0;
    FindEnds(texels, c0, c1);
    // The console reads c0 > c1 as four opaque colours and c0 <= c1 as three colours plus
    // transparent at index 3, so equal ends can only give three-colour mode.
    const bool fourColours = !anyTransparent && c0 != c1;
    // Swaps the ends so their order matches the chosen mode.
    if (fourColours == (c0 < c1)) {
        std::swap(c0, c1);
    }
    const Colours colours = ColoursOf(c0, c1);
    WriteBig16(block, c0);
    WriteBig16(block + 2, c1);
    for (int y = 0; y < 4; ++y) {
        std::uint32_t row = 0;
        for (int x = 0; x < 4; ++x) {
            const auto& texel = texels[y * 4 + x];
            // In three-colour mode only indices 0 to 2 are searched, which leaves index 3 for
            // transparent texels.
            const std::uint32_t index =
                IsTransparent(texel) ? 3 : NearestIndex(texel, colours, fourColours ? 4 : 3);
            // Shifting left puts the row's first texel in the top two bits.
            row = (row << 2) | index;
        }
        block[4 + y] = static_cast<std::uint8_t>(row);
    }
}

// Both 0 when every texel is transparent.
void CmprBlockEncoder::FindEnds(const Texels& texels, std::uint16_t& first, std::uint16_t& second) {
    int bestA = -1;
    int bestB = -1;
    std::uint32_t bestDistance = 0;
    // Checks every pair of opaque texels. With only one opaque texel, or all of one colour, both
    // ends are the first opaque texel.
    for (int a = 0; a < 16; ++a) {
        if (IsTransparent(texels[a])) {
            continue;
        }
        if (bestA < 0) {
            bestA = bestB = a;
        }
        for (int b = a + 1; b < 16; ++b) {
            if (IsTransparent(texels[b])) {
                continue;
            }
            const std::uint32_t distance = DistanceSquared(texels[a].data(), texels[b].data());
            if (distance > bestDistance) {
                bestDistance = distance;
                bestA = a;
                bestB = b;
            }
        }
    }
    // With no opaque texel the outputs are left untouched, so Encode's zero start is what makes
    // them 0.
    if (bestA >= 0) {
        first = TexelPacking::RGB565(texels[bestA].data());
        second = TexelPacking::RGB565(texels[bestB].data());
    }
}

// What the console shows for each index, worked out as it does.
CmprBlockEncoder::Colours CmprBlockEncoder::ColoursOf(std::uint16_t c0, std::uint16_t c1) {
    Colours colours{WidenRGB565(c0), WidenRGB565(c1), {}, {}};
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t a = colours[0][c];
        const std::uint32_t b = colours[1][c];
        // With ends of 255 and 0 in a channel, four-colour mode gives 170 and 85; integer division
        // truncates.
        colours[2][c] = static_cast<std::uint8_t>(c0 > c1 ? (2 * a + b) / 3 : (a + b) / 2);
        colours[3][c] = static_cast<std::uint8_t>(c0 > c1 ? (a + 2 * b) / 3 : 0);
    }
    colours[2][3] = 255;
    colours[3][3] = c0 > c1 ? 255 : 0;
    return colours;
}

std::uint32_t CmprBlockEncoder::NearestIndex(const std::array<std::uint8_t, 4>& texel,
                                             const Colours& colours, std::uint32_t count) {
    std::uint32_t best = 0;
    std::uint32_t bestDistance = DistanceSquared(texel.data(), colours[0].data());
    for (std::uint32_t i = 1; i < count; ++i) {
        const std::uint32_t distance = DistanceSquared(texel.data(), colours[i].data());
        // Strictly less, so a tie keeps the lower index; alpha is not compared.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}
