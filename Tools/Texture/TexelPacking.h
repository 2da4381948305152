#pragma once
#include <cstdint>

// Narrows 8-bit RGBA channels into the console's packed texels, rounding to the nearest
// value: a channel that is already the widening of a narrow value (v x 17 for 4 bits, and
// so on) comes back as exactly that value, so packed images round-trip without loss.
class TexelPacking {
public:
    // v (0 to 255) on a scale of 0 to max.
    static constexpr std::uint32_t Narrow(std::uint32_t v, std::uint32_t max) {
        return (v * max + 127) / 255;
    }

    // The luma of the colour (weights 0.30, 0.59, 0.11 in 256ths); a grey keeps its value.
    static constexpr std::uint8_t Intensity(const std::uint8_t* rgba) {
        return static_cast<std::uint8_t>((77u * rgba[0] + 150u * rgba[1] + 29u * rgba[2] + 128) >>
                                         8);
    }

    // Alpha in the high byte, intensity in the low.
    static constexpr std::uint16_t IA8(const std::uint8_t* rgba) {
        return static_cast<std::uint16_t>((rgba[3] << 8) | Intensity(rgba));
    }

    static constexpr std::uint16_t RGB565(const std::uint8_t* rgba) {
        return static_cast<std::uint16_t>((Narrow(rgba[0], 31) << 11) | (Narrow(rgba[1], 63) << 5) |
                                          Narrow(rgba[2], 31));
    }

    // Opaque R5G5B5 (top bit set) when the alpha rounds to full in 3 bits, which keeps the
    // finer colour; A3R4G4B4 otherwise.
    static constexpr std::uint16_t RGB5A3(const std::uint8_t* rgba) {
        const std::uint32_t alpha = Narrow(rgba[3], 7);
        if (alpha == 7) {
            return static_cast<std::uint16_t>(0x8000 | (Narrow(rgba[0], 31) << 10) |
                                              (Narrow(rgba[1], 31) << 5) | Narrow(rgba[2], 31));
        }
        return static_cast<std::uint16_t>((alpha << 12) | (Narrow(rgba[0], 15) << 8) |
                                          (Narrow(rgba[1], 15) << 4) | Narrow(rgba[2], 15));
    }
};
