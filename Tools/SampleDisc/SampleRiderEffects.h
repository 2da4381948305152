#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The sample disc's pieces of the effects around a rider, drawn by code: the speed lines (two
// models of streaks around the view axis, the boost set warmer and denser, each with its
// scrolling dash texture inside the model file), the blob shadows of body and arms, the snow's glitter sparkle and a
// crash star.
class SampleRiderEffects {
public:
    static constexpr const char* SPEED_LINES = "common/Models/SpeedLines.gr2";
    static constexpr const char* BOOST_LINES = "common/Models/SpeedLinesBoost.gr2";
    static constexpr const char* BODY_SHADOW_TGA = "common/Misc/Textures/skierShadow.tga";
    static constexpr const char* ARM_SHADOW_TGA = "common/Misc/Textures/skierArmShadow.tga";
    static constexpr const char* GLITTER_TGA = "common/Misc/Textures/Snowsparks.tga";
    static constexpr const char* CRASH_STAR_TGA = "common/Misc/Textures/crashStar.tga";
    // Streaks of a line model, and how far they reach ahead of the camera (model space, +z).
    static constexpr int STREAKS = 16;
    static constexpr int BOOST_STREAKS = 24;
    static constexpr float STREAK_NEAR = 1.0f;
    static constexpr float STREAK_FAR = 12.0f;

    // A soft dark ellipse; the arm's smaller and fainter.
    static SampleTextures::Picture Shadow(bool arm);
    static SampleTextures::Picture Sparkle();
    static SampleTextures::Picture Star();
    // White dashes along u whose alpha fades to the streak's edges, warm for the boost.
    static SampleTextures::Picture Dashes(bool boost);
    static Gr2ObjectPtr Lines(bool boost);

    static bool Write(const std::filesystem::path& root, std::string& error);
};
