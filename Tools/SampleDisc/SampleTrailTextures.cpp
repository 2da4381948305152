/*
 * Paints the trail textures and the course marker's stripe as 64 by 64 RGBA pictures and writes
 * them as type-2 TGA files under the trail folder. TrailTexturesPaint visits each texel centre and
 * hands a caller's function the point's across and along positions; Trail takes across from v, so
 * its grooves run along u, and Stripe takes it from u. Coverage builds each kind's alpha profile
 * from one or two Band shapes. Write saves the eight table entries in order, then the stripe, and
 * stops at the first failure.
 */
#include "Tools/SampleDisc/SampleTrailTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

constexpr std::uint32_t TRAIL_TEXTURES_SIDE = 64;

struct TrailFile {
    const char* name;
    SampleTrailTextures::Kind kind;
    bool bright;
};

// Each kind appears twice, plain and bright, and each name is appended to FOLDER by Write.
constexpr TrailFile TRAILS[] = {
    {"trailSled.tga", SampleTrailTextures::SLED, false},
    {"trailSledBright.tga", SampleTrailTextures::SLED, true},
    {"trail_tubeRacer.tga", SampleTrailTextures::TUBE, false},
    {"trail_tubeRacerBright.tga", SampleTrailTextures::TUBE, true},
    {"trailBoard.tga", SampleTrailTextures::BOARD, false},
    {"trailBoardBright.tga", SampleTrailTextures::BOARD, true},
    {"trailSkiMerged.tga", SampleTrailTextures::SKIS_MERGED, false},
    {"trailSkiBrightMerged.tga", SampleTrailTextures::SKIS_MERGED, true},
};

// A band of half width `half` about `centre` (both 0..1 across), soft at its edges.
float Band(float across, float centre, float half) {
    // 1.5 - 1.5d is solid out to a third of the half width and zero at its edge: for centre 0.25
    // and half 0.12, across 0.29 gives 1, 0.31 gives 0.75 and 0.37 gives 0.
    const float distance = std::fabs(across - centre) / half;
    return std::clamp(1.5f - 1.5f * distance, 0.0f, 1.0f);
}

// How much trail lies at that point across it.
float Coverage(SampleTrailTextures::Kind kind, float across) {
    // The two-groove kinds take the larger of two bands, so the grooves never add above full
    // coverage; the skis' grooves sit closer together and are narrower than the sled's.
    switch (kind) {
        case SampleTrailTextures::SLED:
            return std::max(Band(across, 0.25f, 0.12f), Band(across, 0.75f, 0.12f));
        case SampleTrailTextures::TUBE:
            return Band(across, 0.5f, 0.45f);
        case SampleTrailTextures::BOARD:
            return Band(across, 0.5f, 0.4f);
        case SampleTrailTextures::SKIS_MERGED:
            return std::max(Band(across, 0.3f, 0.1f), Band(across, 0.7f, 0.1f));
    }
    // Reached only for a value outside the enum, which leaves the texel transparent.
    return 0.0f;
}

// Texels of a picture whose colour and alpha depend on the point across it (0..1) and along it.
SampleTextures::Picture TrailTexturesPaint(bool acrossIsV, const std::function<void(float, float, std::uint8_t*)>& texel) {
    SampleTextures::Picture picture;
    picture.width = TRAIL_TEXTURES_SIDE;
    picture.height = TRAIL_TEXTURES_SIDE;
    picture.rgba.assign(TRAIL_TEXTURES_SIDE * TRAIL_TEXTURES_SIDE * 4, 0);
    for (std::uint32_t y = 0; y < TRAIL_TEXTURES_SIDE; ++y) {
        for (std::uint32_t x = 0; x < TRAIL_TEXTURES_SIDE; ++x) {
            // Half a texel offset samples the centres, so u runs from 1/128 to 127/128, symmetric
            // about 0.5.
            const float u = (static_cast<float>(x) + 0.5f) / TRAIL_TEXTURES_SIDE;
            const float v = (static_cast<float>(y) + 0.5f) / TRAIL_TEXTURES_SIDE;
            texel(acrossIsV ? v : u, acrossIsV ? u : v, &picture.rgba[(y * TRAIL_TEXTURES_SIDE + x) * 4]);
        }
    }
    return picture;
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SampleTextures::Picture SampleTrailTextures::Trail(Kind kind, bool bright) {
    // The grain makes four whole sine cycles over the texture's length and stays between 0.7 and
    // 1.
    return TrailTexturesPaint(true, [kind, bright](float across, float along, std::uint8_t* texel) {
        // Fine scratches along the trail, so that it moves visibly with the rider.
        const float grain = 0.85f + 0.15f * std::sin(along * 6.2831853f * 4.0f + across * 40.0f);
        const float shade = bright ? 0.97f : 0.72f;
        // Red and green are scaled below blue, and only they take the grain, which tints the snow
        // blue: dark, with grain 1, gives red 171 and blue 184.
        texel[0] = Byte(shade * 0.93f * grain);
        texel[1] = Byte(shade * 0.97f * grain);
        texel[2] = Byte(shade);
        // With full coverage, alpha is 140 for the plain trail and 204 for the bright one.
        texel[3] = Byte(Coverage(kind, across) * (bright ? 0.8f : 0.55f));
    });
}

SampleTextures::Picture SampleTrailTextures::Stripe() {
    // White, for the game's tint; solid in the middle and fading to the edges.
    return TrailTexturesPaint(false, [](float across, float, std::uint8_t* texel) {
        texel[0] = texel[1] = texel[2] = 255;
        // Solid for across between 1/3 and 2/3; the outermost texel centre, 1/128, still gets
        // alpha 6.
        texel[3] = Byte(Band(across, 0.5f, 0.5f));
    });
}

// Files written before a failure stay on disk, and error holds WriteTga's message.
bool SampleTrailTextures::Write(const std::filesystem::path& root, std::string& error) {
    for (const TrailFile& file : TRAILS) {
        if (!SampleTextures::WriteTga(root, std::string(FOLDER) + file.name, Trail(file.kind, file.bright), 2, error)) {
            return false;
        }
    }
    return SampleTextures::WriteTga(root, std::string(FOLDER) + COURSE_MARKER, Stripe(), 2, error);
}
