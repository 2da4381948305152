#include "Tools/SampleDisc/SampleSun.h"

#include "Game/GameElements/Lensflares.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Texture/TgaWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// The light's distance measure grows with its depth in front of the camera: the sun stays at
// full strength over the whole slope and fades only when the camera turns from it.
constexpr float FADE_DISTANCE = 1000.0f;

struct Sprite {
    float distance;
    float size;
    Color color;
};

// The sun's own glow, then smaller halos along the line, the last across the centre.
constexpr Sprite SPRITES[] = {
    {0.0f, 160.0f, Color(1.0f, 0.9f, 0.6f, 1.0f)},
    {0.45f, 44.0f, Color(0.3f, 0.6f, 1.0f, 0.8f)},
    {0.75f, 26.0f, Color(1.0f, 0.5f, 0.2f, 0.8f)},
    {1.3f, 60.0f, Color(0.3f, 1.0f, 0.5f, 0.6f)},
    {1.8f, 100.0f, Color(0.7f, 0.4f, 1.0f, 0.5f)},
};

}  // namespace

std::vector<std::uint8_t> SampleSun::GlowPixels() {
    std::vector<std::uint8_t> rgba;
    const float half = TEXTURE_SIZE / 2.0f;
    for (int y = 0; y < TEXTURE_SIZE; ++y) {
        for (int x = 0; x < TEXTURE_SIZE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float falloff = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            // Squared: a bright core with a long soft rim, no hard edge at the quad's border.
            const auto alpha = static_cast<std::uint8_t>(std::lround(255.0f * falloff * falloff));
            rgba.insert(rgba.end(), {255, 255, 255, alpha});
        }
    }
    return rgba;
}

void SampleSun::AddTo(TextSettingsWriter& writer) {
    Lensflares::Register();
    Lensflares sun;
    sun.SetName(ELEMENT_NAME);
    sun.SetPosition(Position());
    sun.fadeDistance = FADE_DISTANCE;
    for (const Sprite& sprite : SPRITES) {
        Lensflares::LensflareInfo flare;
        flare.textureName = TEXTURE_SETTING;
        flare.distance = sprite.distance;
        flare.size = sprite.size;
        flare.color = sprite.color;
        sun.flares.push_back(flare);
    }
    writer.AddObject(&sun, true);
}

bool SampleSun::Write(const std::filesystem::path& root, std::string& error) {
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path file = root / TEXTURE_FILE;
    return TgaWriter::Write(GlowPixels(), TEXTURE_SIZE, TEXTURE_SIZE, TgaWriter::Options{}, bytes, error) &&
           HostFile::Write(file, bytes, error);
}
