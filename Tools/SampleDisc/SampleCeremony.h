#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The award ceremony's sample content: a snowy arena with stands on three sides and a video
// wall, the tournament podium of three steps and the level block of shared places, a trophy
// floating over the arena, two fireworks either side, the three cutscenes (career, tournament,
// tournament with a tie) with a wide camera gliding past the podium and a close final scene,
// the four positions' animation libraries whose winner's wave cheers the crowd at its sync
// points, the biathletes' outfits of the last career stages, and the ceremony's captions.
class SampleCeremony {
public:
    static constexpr const char* SETTINGS = "common/Settings/Ceremonial.txt";
    static constexpr const char* LEVEL_SETTINGS = "common/Levels/Ceremonial/Level/Settings/level.txt";
    static constexpr const char* PROPS_SETTINGS = "common/Levels/Ceremonial/Level/Settings/Props.txt";
    static constexpr const char* GEOMETRY_FILE = "wii/Levels/Ceremonial/Geometry/Arena.gimg";
    static constexpr const char* COLLISION_FILE = "wii/Levels/Ceremonial/ceremonial.colbin";
    static constexpr const char* PODIUM_FILE = "common/Props/Meshes/Podium.gr2";
    static constexpr const char* LEVEL_PODIUM_FILE = "common/Props/Meshes/PodiumLevel.gr2";
    static constexpr const char* SPARK_TEXTURE = "common/Props/Textures/firework_spark.tga";
    // The video wall's material, whose picture the ceremony replaces with the frame it drew,
    // and the picture it shows before the first frame is copied.
    static constexpr const char* VIDEO_WALL_MATERIAL = "Screen_video_stream";
    static constexpr const char* VIDEO_WALL_TEXTURE = "common/Levels/Ceremonial/Textures/videowall.tga";
    // "%d": the podium position, 0 to 3.
    static constexpr const char* LIBRARY_FILE = "common/Characters/Libraries/Ceremony%d.xml";
    // The podium stands this far down the arena; the camera looks at it from the open side.
    static constexpr float PODIUM_Z = -12.0f;
    // The steps' heights: first, second, third; the level block's height.
    static constexpr float STEP_HEIGHTS[3] = {1.0f, 0.7f, 0.5f};
    static constexpr float LEVEL_HEIGHT = 0.5f;
    // Where the winner's wave cheers, seconds into it.
    static constexpr float CHEER_TIMES[2] = {0.25f, 0.75f};
    // The cutscenes' final scene and end.
    static constexpr float FINAL_SCENE_TIME = 6.0f;
    static constexpr float END_TIME = 14.0f;
    // The bone the winners hold the trophy at. Every figure's skeleton has it in the left hand,
    // below the arm's joint (the sample character's fourth bone): a tournament's winners wear
    // any discipline's outfit.
    static constexpr const char* TROPHY_BONE = "bindRig1:bjLeftPole";
    // Turned against the winner's raised arm, so that the cup stands upright while it waves.
    static ModelBuilder::Bone TrophyHold() { return {TROPHY_BONE, 3, {0.3f, -0.7f, 0.25f}, {0.0f, 0.0f, -0.644f, 0.765f}}; }
    // The captions, and the ids this content takes of its own.
    static constexpr int TEXT_CAREER = 56000;
    static constexpr int TEXT_WINNER = 56001;
    static constexpr int TEXT_WINNERS = 56002;
    static constexpr int TEXT_AND = 56003;

    // Where the cutscene of the mode (0 career, 1 tournament, 2 tied tournament) puts each of
    // the four positions.
    static Vector3 Placement(int mode, int position);
    // The ceremony's cast: cameras, cutscenes, podiums, the floating trophy and the fireworks.
    static std::string Settings();
    static std::string LevelSettings();
    // The arena's drawn model: ground and stands, and the video wall as a mesh of its own.
    static GimgWriter::Model Arena();
    // The arena's materials: the plain one, and the video wall's with its picture.
    static std::vector<GimgWriter::Material> ArenaMaterials();
    static Gr2ObjectPtr Podium();
    static Gr2ObjectPtr LevelPodium();
    // The animation library each position reads from a file of its own.
    static bool Library(std::string& document, std::string& error);
    static std::vector<std::pair<int, std::string>> Texts(int language);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
