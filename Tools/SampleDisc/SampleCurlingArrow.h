#pragma once
#include "Library/Math/Vector2.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// Curling's aim arrow on the ice: the picture and the settings of the state's "DirectionIndicator",
// the ground mark the state turns with the thrower's aim. The mark's pivot stands at the thrower
// (the curling settings' arrowOffset lifts it over the sheet's markings), and the arrow lies
// ahead of it down the sheet, its tip at the far end, so that turned with the aim it points
// where the stone will go.
class SampleCurlingArrow {
public:
    static constexpr const char* MEMBER_NAME = "DirectionIndicator";
    static constexpr const char* TEXTURE_SETTING = "<CP>/Levels/Curling/Textures/aim_arrow.tga";
    static constexpr const char* TEXTURE_FILE = "common/Levels/Curling/Textures/aim_arrow.tga";
    // Across and along the sheet, in metres.
    static constexpr Vector2 SIZE{1.4f, 8.0f};
    // The arrow's middle from the pivot: straight ahead (negative z), its near end two metres in
    // front of the thrower's feet, so that the throw view sees it past the thrower and over the
    // HUD along the picture's foot.
    static constexpr Vector2 OFFSET{0.0f, -6.0f};
    // Over the sheet's markings, so that none shows through it.
    static constexpr float LIFT = 0.02f;

    // An arrow along the picture's height, its tip in the last rows: the far end of the mark.
    static SampleTextures::Picture Picture();
    // The mark's block for the discipline's settings file.
    static std::string SettingsBlock();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
