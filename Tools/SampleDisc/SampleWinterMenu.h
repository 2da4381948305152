#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The sample disc's winter screen, where the game's own menu effects and the menu flakes show:
// snow flakes settling over the whole screen behind a title that pops in along the text
// curves, a panel that slides in along the slide curves, and its buttons popping in one after
// another along the blob curves (each delayed by its fade parameters), each shaking when the
// pointer selects it. With the flake sprite the flakes draw.
class SampleWinterMenu {
public:
    static constexpr const char* MENU = "Winter";
    static constexpr const char* FLAKE_TEXTURE = "common/Misc/Textures/menuFlake.tga";
    static constexpr int FLAKE_SIZE = 32;
    static constexpr int BUTTON_COUNT = 4;
    // Seconds between the buttons popping in, after the first one's wait.
    static constexpr float BUTTON_DELAY = 0.15f;
    static constexpr float FIRST_BUTTON_DELAY = 0.3f;

    // A white six-armed flake with a soft glow round it on a clear ground.
    static SampleTextures::Picture FlakePicture();
    static std::string MenuXml();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
