#pragma once
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"
#include "Tools/SampleDisc/SampleLevelModel.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Level;
class TextSettingsWriter;

// The sample disc's slope as a level the world loads by name: its settings file with the fog,
// the sky colour, the clip planes, the collision file and the start at the top of the slope;
// one sector per slope tile and one for the huts and flags, each drawing its own streamed model
// and owning its own collision model of the level's collision mesh.
class SampleLevel {
public:
    // The name the world loads it by.
    static constexpr const char* NAME = "Sample";
    // The folders the level's path shortcuts ("<LP>", "<PLP>") stand for while it loads: a
    // discipline loads the level named "Sample" from "Levels\Sample\Level".
    static constexpr const char* LEVEL_FOLDER = "common/Levels/Sample/Level/";
    static constexpr const char* PLATFORM_LEVEL_FOLDER = "wii/Levels/Sample/Level";
    static constexpr const char* SETTINGS_FILE = "common/Levels/Sample/Level/Settings/level.txt";
    // The platform folder of the level's geometry and collision, which its settings name.
    static constexpr const char* PLATFORM_FOLDER = "wii/Levels/Sample";
    // The platform twin of the collision file the settings name.
    static constexpr const char* COLLISION_FILE = "wii/Levels/Sample/sample_level.colbin";
    static constexpr const char* COLLISION_SETTING = "<CP>/Levels/Sample/sample_level.dae";
    static constexpr float FOG_START = 20.0f;
    static constexpr float FOG_END = 120.0f;

    // One sector: its name, which also names its collision model, and its model. A part that
    // does not collide is drawn only: its sector names no collision model and the level's
    // collision file leaves its model out. A part whose ground reaches further than a rider may
    // go has a collision model of its own, the ground it may ride, under the part's name.
    struct Part {
        std::string name;
        GimgWriter::Model model;
        bool collides = true;
        std::optional<GimgWriter::Model> ridden{};
    };

    static std::vector<Part> Parts(const SampleLevelModel::Shape& shape);
    // Where the settings name the part's geometry ("<CP>/..."), and where its model lies on the
    // disc.
    static std::string GeometrySetting(const Part& part);
    static std::string GeometryFile(const Part& part);
    // Whether the level carries the sample slope's course: RACE all of it (its checkpoints,
    // ramp, pickups, crates, painted line and walls), CHECKPOINTS its checkpoints and walls
    // alone, for a level whose races bring their own course.
    enum class Course { RACE, CHECKPOINTS, NONE };
    // Where the level's trees stand, how far down the fall line its crowd stands from the
    // slope's foot, where the sample slope's course ends, and whether more of it watches the
    // start.
    struct Scenery {
        std::vector<Vector3> trees;
        float crowdDown = 0.0f;
        bool crowdAtStart = false;
    };
    // The sample slope's: its forest, the crowd at its foot.
    static Scenery SlopeScenery();
    // The settings file's text, its collision file named as the settings name it.
    static std::string Settings(const std::vector<Part>& parts, Course course = Course::RACE,
                                const char* collisionSetting = COLLISION_SETTING,
                                const Scenery& scenery = SlopeScenery());
    // The start: at the top of the slope, facing down it (+z, heading 0).
    static Vector3 StartPosition();
    // Appends the level's start position: at the point, heading 0, in the sector.
    static void AddStart(TextSettingsWriter& writer, Level& level, const Vector3& at, const char* sector);

    // Each part's model to its geometry file under root.
    static bool WriteGeometry(const std::filesystem::path& root, const std::vector<Part>& parts, std::string& error);
    // The parts' collision mesh, one collision model per part that collides, to the file under
    // root.
    static bool WriteCollision(const std::filesystem::path& root, const std::vector<Part>& parts, const char* file,
                               std::string& error);
    // The settings, the sectors' models, the collision mesh and the textures under root.
    static bool Write(const std::filesystem::path& root, std::string& error);

    // A level of one model: its sector (colliding with the model, unless it is drawn only) and
    // the sector's geometry, bounded by the model's vertices, its textures in the folder named
    // (none: the level's).
    static void AddSector(TextSettingsWriter& writer, const GimgWriter::Model& model, const char* geometrySetting,
                          bool collides = true, const char* textureSetting = nullptr);
    // The attributes of each textured material of the model's meshes, under the ids its sector's
    // geometry of that name gives them once streamed: drawn with the technique.
    static void AddMaterialAttributes(TextSettingsWriter& writer, const std::string& geometryName,
                                      const GimgWriter::Model& model, const std::vector<GimgWriter::Material>& materials,
                                      TechniqueManager::TechniqueType technique);
    // The model (of the one material), its collision mesh and the level's settings, each to its file.
    struct ModelLevelFiles {
        const char* geometry;
        const char* collision;
        const char* settings;
    };
    static bool WriteModelLevel(const std::filesystem::path& root, const GimgWriter::Model& model,
                                const char* material, const ModelLevelFiles& files, const std::string& settings,
                                std::string& error);
};
