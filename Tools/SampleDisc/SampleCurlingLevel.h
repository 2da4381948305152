#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"

#include <filesystem>
#include <string>

// Curling's level on the sample disc: a flat sheet of ice between low boards, played from the
// thrower's end at positive z towards the house at negative z, with the hog lines, the tee and
// back lines, the centre line, the hacks and the houses' rings as the curling settings place
// them (the near end mirroring the far one), on a dark floor in a hall: walls with banners, a
// dark roof with beams and lamps, and stands with spectators behind a rail along both sides
// (pictures of seated people, SampleHallSpectators). The ice is translucent, with nothing
// beneath it: the state's mirrored curlers and stones show through it. The thrower starts where
// the computer's throws start, and the level's camera "camera_coin" looks at the thrower's end for the coin toss.
class SampleCurlingLevel {
public:
    // The curling event's level.
    static constexpr const char* NAME = "Curling";
    static constexpr const char* SETTINGS_FILE = "common/Levels/Curling/Level/Settings/level.txt";
    static constexpr const char* COLLISION_FILE = "wii/Levels/Curling/curling_sheet.colbin";
    static constexpr const char* GEOMETRY_FILE = "wii/Levels/Curling/Geometry/Sheet.gimg";
    static constexpr const char* HALL_GEOMETRY_FILE = "wii/Levels/Curling/Geometry/Hall.gimg";
    static constexpr const char* HALL_SECTOR_NAME = "Hall";
    static constexpr const char* TOSS_CAMERA = "camera_coin";
    // The coin toss's eye drifts between these two places, from the thrower's start.
    static constexpr Vector3 TOSS_EYE_FROM{3.5f, 2.2f, 4.0f};
    static constexpr Vector3 TOSS_EYE_TO{2.8f, 1.8f, 3.2f};
    // The hall round the sheet: its side walls this far either side of the sheet's middle, its
    // end walls behind the near and the far fence, its roof this high.
    static constexpr float HALL_HALF_WIDTH = 12.0f;
    static constexpr float HALL_NEAR_Z = 36.0f;
    static constexpr float HALL_FAR_Z = -34.0f;
    static constexpr float HALL_HEIGHT = 10.0f;
    // The sheet's one material, and how much of the mirrored world under it the ice hides.
    static constexpr const char* ICE_MATERIAL = "Ice";
    static constexpr float ICE_OPACITY = 0.6f;

    // The ice, the lines and rings, the boards and the floor as one model: the level's
    // collision.
    static GimgWriter::Model Model();
    // The walls, roof, lamps, rail and stands round the sheet and the spectators' pictures,
    // drawn only.
    static GimgWriter::Model Hall();
    // The near end's twin of a line at z of the far end: the sheet mirrored about the middle
    // between its hog lines.
    static float NearEnd(float z);
    static Vector3 StartPosition();
    static std::string Settings();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
