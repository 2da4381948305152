#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"

#include <filesystem>
#include <string>

// Curling's level on the sample disc: a flat sheet of ice between low side boards and a back
// fence, played from the thrower's end at positive z towards the house at negative z, with the
// hog line, the tee and back lines and the house's rings as the curling settings place them,
// on a dark floor round the sheet under the sample sky. The ice is translucent, with nothing
// beneath it: the state's mirrored curlers and stones show through it. The thrower starts where
// the computer's throws start, and the level's camera "camera_coin" looks at the thrower's end for the coin toss.
class SampleCurlingLevel {
public:
    // The curling event's level.
    static constexpr const char* NAME = "Curling";
    static constexpr const char* SETTINGS_FILE = "common/Levels/Curling/Level/Settings/level.txt";
    static constexpr const char* COLLISION_FILE = "wii/Levels/Curling/curling_sheet.colbin";
    static constexpr const char* GEOMETRY_FILE = "wii/Levels/Curling/Geometry/Sheet.gimg";
    static constexpr const char* TOSS_CAMERA = "camera_coin";
    // The sheet's one material, and how much of the mirrored world under it the ice hides.
    static constexpr const char* ICE_MATERIAL = "Ice";
    static constexpr float ICE_OPACITY = 0.6f;

    // The ice, the lines and rings, the boards and the floor as one model.
    static GimgWriter::Model Model();
    static Vector3 StartPosition();
    static std::string Settings();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
