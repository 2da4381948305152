/*
 * Builds the slope glitter's 16-pixel square sparkle picture, fills the slow and fast GlitterFx
 * settings that point at it, writes both effects through a TextSettingsWriter and saves the
 * picture as a TGA under the disc's root. AddTo and Write are independent of each other: one emits
 * the effects' settings text, the other the picture file.
 */
#include "Tools/SampleDisc/SampleSlopeGlitter.h"

#include "Game/VisualFx/GlitterFx.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint32_t SIDE = 16;

}  // namespace

SampleTextures::Picture SampleSlopeGlitter::Sparkle() {
    // White, its alpha a bright core with a four-pointed glint fading out to the edge.
    SampleTextures::Picture picture{SIDE, SIDE, std::vector<std::uint8_t>(SIDE * SIDE * 4, 255)};
    // For SIDE 16 the centre falls between pixels at 7.5, so dx and dy run from about 0.067 beside
    // the centre to 1 at the edge.
    const float centre = 0.5f * static_cast<float>(SIDE - 1);
    for (std::uint32_t y = 0; y < SIDE; ++y) {
        for (std::uint32_t x = 0; x < SIDE; ++x) {
            const float dx = std::fabs(static_cast<float>(x) - centre) / centre;
            const float dy = std::fabs(static_cast<float>(y) - centre) / centre;
            const float core = 1.0f - std::hypot(dx, dy);
            // The glint stays high only where one offset is near zero, giving four arms along the
            // axes; at x 5, y 7 it is 1 - 0.4 - 0.333 = 0.267 while the core there is 0.66.
            const float glint = 1.0f - std::min(dx, dy) * 6.0f - std::max(dx, dy);
            const float alpha = std::clamp(std::max(core, glint), 0.0f, 1.0f);
            // Byte 3 of each four-byte pixel is its alpha; adding 0.5 rounds to the nearest step.
            picture.rgba[(y * SIDE + x) * 4 + 3] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    return picture;
}

void SampleSlopeGlitter::Fill(GlitterFx& glitter, bool fast) {
    glitter.glitterTextureFile = "<CP>\\Misc\\<TP>\\Snowsparks.tga";
    glitter.particleSize = SPARKLE_SIZE;
    // The fast effect spreads wider, reaches further ahead and spawns at half the distance, so at
    // speed the sparkles are denser.
    glitter.leftRightDeviation = fast ? 5.0f : 3.0f;
    glitter.frontDistance = fast ? 8.0f : 4.0f;
    glitter.spawnDistance = fast ? 0.1f : 0.2f;
    glitter.brightnessMultiplier = 1.0f;
}

void SampleSlopeGlitter::AddTo(TextSettingsWriter& writer) {
    // The slow effect is written first, then the fast one, each under its own member name.
    for (const bool fast : {false, true}) {
        GlitterFx glitter;
        glitter.SetName(fast ? FAST_MEMBER : SLOW_MEMBER);
        Fill(glitter, fast);
        writer.AddObject(&glitter, false);
    }
}

bool SampleSlopeGlitter::Write(const std::filesystem::path& root, std::string& error) {
    return SampleTextures::WriteTga(root, TEXTURE_TGA, Sparkle(), 2, error);
}
