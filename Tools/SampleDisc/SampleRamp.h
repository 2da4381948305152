#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Colbin/ColbinWriter.h"
#include "Tools/Gr2Writer/Gr2Object.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The slope races' kicker: a wooden wedge that rises from the snow to its lip, as a model and
// as the collision mesh the riders' terrain queries run up. Its frame is laid along the slope
// (local +z downhill, local y off the snow), so the wedge rises against the snow, not the level.
class SampleRamp {
public:
    // The course names the model; the ramp loads its collision from the platform twin of that
    // name ("<PP>/.../SampleRamp.colbin"). The disc ignores case: the folder is spelt as the
    // gate models spell it.
    static constexpr const char* MODEL_SETTING = "<CP>/Props/meshes/SampleRamp.gr2";
    static constexpr const char* MODEL_FILE = "common/Props/Meshes/SampleRamp.gr2";
    static constexpr const char* COLLISION_FILE = "wii/Props/Meshes/SampleRamp.colbin";
    static constexpr float WIDTH = 4.0f;
    static constexpr float LENGTH = 5.0f;
    // The lip's height over the snow at the downhill end.
    static constexpr float LIP_HEIGHT = 1.0f;
    // The wedge reaches this far under the snow, so that the slope's gentle waves never show
    // a gap beneath it.
    static constexpr float SKIRT = 0.3f;

    using Triangle = std::array<Vector3, 3>;

    // The wedge's faces in its own frame, each wound counter-clockwise seen from outside.
    static std::vector<Triangle> Faces();
    static Gr2ObjectPtr Model();
    static ColbinWriter Collision();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
