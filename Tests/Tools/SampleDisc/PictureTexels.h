#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <cstddef>
#include <cstdint>

// One texel of a generated picture, for the tests that look at what a writer drew.
struct Texel {
    int r, g, b, a;
    int Brightness() const { return r + g + b; }
};

// The texel at column x, row y, both inside the picture.
inline Texel TexelAt(const SampleTextures::Picture& picture, std::size_t x, std::size_t y) {
    const std::uint8_t* const texel = &picture.rgba[(y * picture.width + x) * 4];
    return {texel[0], texel[1], texel[2], texel[3]};
}
