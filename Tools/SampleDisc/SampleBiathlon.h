#pragma once
#include "Library/Math/Matrix4.h"
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The biathlon's sample content besides the skier: the discipline's settings (the mappers'
// thresholds, the race's penalty, the two cameras, the crosshair), the pictures of the sight and
// the shot mark, and the event file's shooting range with its models: a white target frame with
// five black targets, the white plates that flip over hit targets, the hit counter wheel
// with six marks and the wooden wall behind them that stops the shots. The range is laid out in
// its own frame: the shooter stands at its origin and looks along its z axis.
class SampleBiathlon {
public:
    static constexpr const char* SETTINGS = "common/Settings/Biathlon.txt";
    static constexpr const char* DISCIPLINE_SETTINGS = "common/Settings/BiathlonSettings.txt";
    static constexpr const char* EVENT_FILE = "common/Disciplines/Biathlon/Biathlon01.txt";
    static constexpr const char* FRAME_MODEL = "common/Props/Meshes/biathlon_target_frame.gr2";
    static constexpr const char* PLATE_MODEL = "common/Props/Meshes/biathlon_plate.gr2";
    static constexpr const char* WHEEL_MODEL = "common/Props/Meshes/biathlon_wheel.gr2";
    static constexpr const char* BACKSTOP_MODEL = "common/Props/Meshes/biathlon_backstop.gr2";
    static constexpr const char* SHOT_TEXTURE = "common/Misc/Textures/decals/shot.tga";
    static constexpr const char* CROSSHAIR = "common/Hud/Textures/crosshair.tga";
    static constexpr const char* CROSSHAIR_EMPTY = "common/Hud/Textures/crosshair_2.tga";
    static constexpr const char* AREA_NAME = "ShootingArea0";
    static constexpr const char* FRAME_NAME = "ShootingRangeFrame0";
    static constexpr const char* BACKSTOP_NAME = "ShootingRangeBackstop0";
    // The targets' row, this far ahead of the shooter, at this height, this far apart.
    static constexpr float TARGET_DISTANCE = 20.0f;
    static constexpr float TARGET_HEIGHT = 1.0f;
    static constexpr float TARGET_SPACING = 0.3f;
    static constexpr float TARGET_RADIUS = 0.1f;
    // Half the side of a miss's shot mark: a hole a good deal smaller than a target.
    static constexpr float SHOT_MARK_SIZE = 0.05f;
    // The wall behind the board and the wheel, in the range's frame: this wide, from its foot
    // (deep enough to stand in the rolling snow) to its top above the board, this far behind
    // the targets' plane.
    static constexpr float BACKSTOP_WIDTH = 3.4f;
    static constexpr float BACKSTOP_FOOT = -2.0f;
    static constexpr float BACKSTOP_TOP = 1.9f;
    static constexpr float BACKSTOP_SETBACK = 0.06f;

    // The range's targets in its own frame.
    static Vector3 TargetPosition(int index);
    // The event file's range elements, placed by the placement (the shooter's stand).
    static std::string RangeSettings(const Matrix4& placement);
    static std::string Settings();
    static std::string DisciplineSettings();
    static SampleTextures::Picture ShotMark();
    // The sight: loaded red, empty grey.
    static SampleTextures::Picture Crosshair(bool loaded);
    // A flat card of the picture, width x height, facing both ways: upright in the xy plane with
    // its centre on the origin, or, when flat is set, lying in the xz plane from its hinge on the
    // x axis towards -z (turned up by a quarter turn about x, it stands above the hinge).
    static Gr2ObjectPtr Card(const std::string& fileName, float width, float height, bool flat,
                             const SampleTextures::Picture& picture);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
