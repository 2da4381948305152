#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <cmath>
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

// The relative luminance of a colour of channels 0 to 255, as legibility guides weigh it.
inline double RelativeLuminance(double r, double g, double b) {
    const double channels[3] = {r, g, b};
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double v = channels[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}
