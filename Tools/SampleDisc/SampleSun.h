#pragma once
#include "Library/Math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TextSettingsWriter;

// The sample level's sun: a light low over the far end of the slope with a chain of lens flares
// from it through the middle of the picture, all drawn with one soft round glow tinted and
// sized per sprite.
class SampleSun {
public:
    static constexpr const char* ELEMENT_NAME = "Sun";
    static constexpr const char* TEXTURE_SETTING = "<CP>/Levels/Sample/Textures/flare_glow.tga";
    static constexpr const char* TEXTURE_FILE = "common/Levels/Sample/Textures/flare_glow.tga";
    static constexpr int TEXTURE_SIZE = 64;
    // Ahead of the camera flying down the slope and a little to its left, high enough to stand
    // in the sky above the far snow.
    static constexpr float POSITION_X = -120.0f;
    static constexpr float POSITION_Y = 55.0f;
    static constexpr float POSITION_Z = 260.0f;

    static Vector3 Position() { return Vector3(POSITION_X, POSITION_Y, POSITION_Z); }
    // The glow: white, its alpha falling smoothly from the centre to nothing at the edge.
    static std::vector<std::uint8_t> GlowPixels();
    // The flares' block of the level's settings.
    static void AddTo(TextSettingsWriter& writer);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
