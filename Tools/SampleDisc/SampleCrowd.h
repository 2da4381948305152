#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TextSettingsWriter;

// The sample disc's crowd: a spectator skeleton of seven bones (pelvis, spine, head, two arms,
// two legs) with three animations of its own ("Idle", "Cheer", "Clap"), two figures (a short
// coat with a bobble hat, a long parka with a hood), each as a detailed and a plain mesh, and
// six clothing textures, three for each figure. The figures are built of rounded parts like the
// athletes' (a head, a trunk, sleeves and gloves, trousers and boots, a hat or a hood), so that
// the spectators drawn near and the pictures captured of them read as people rather than boxes.
// They are coloured by where they hit the texture: a column per piece of clothing and a row per
// way a surface faces, so that the flat-drawn crowd still shows its tops, fronts and sides. The
// resources are the "Global" cast's crowd settings; two groups of spectators stand behind the
// course's walls at the foot of the slope, one on each side.
class SampleCrowd {
public:
    static constexpr const char* MODEL_NAME = "spectator";
    // The skeleton's file, which is also the coat figure's detailed mesh.
    static constexpr const char* MODEL_FILE = "common/Crowd/Spectator.gr2";
    static constexpr const char* SHADOW_FILE = "common/Misc/Textures/npc_shadow.tga";
    static constexpr const char* LEFT_GROUP = "CrowdLeft";
    static constexpr const char* RIGHT_GROUP = "CrowdRight";
    static constexpr const char* START_LEFT_GROUP = "CrowdStartLeft";
    static constexpr const char* START_RIGHT_GROUP = "CrowdStartRight";
    // The start's spectators stand from this far below the start line down.
    static constexpr float START_FIRST_Z = 6.0f;
    // The picture frame of one spectator: cheering arms reach above the head and out to the
    // sides, and stay inside it.
    static constexpr float CHARACTER_HEIGHT = 2.1f;
    static constexpr float CHARACTER_WIDTH = 1.3f;
    static constexpr int BILLBOARD_RESOLUTION = 64;
    // Spectators drawn as meshes: the nearest with the detailed figures, the next plain.
    static constexpr unsigned DETAILED_LIMIT = 10;
    static constexpr unsigned PLAIN_LIMIT = 20;
    static constexpr int TEXTURE_WIDTH = 32;
    static constexpr int TEXTURE_HEIGHT = 16;
    static constexpr int SHADOW_SIZE = 32;

    enum AnimationKind { IDLE, CHEER, CLAP, ANIMATION_COUNT };
    enum Figure { COAT, PARKA, FIGURE_COUNT };
    static constexpr int TEXTURES_PER_FIGURE = 3;

    struct AnimationFile {
        const char* name;
        // In the platform's folder: animations are only looked for there.
        const char* file;
        float duration;
        float selectionProb;
    };
    static const AnimationFile ANIMATIONS[ANIMATION_COUNT];

    static const std::vector<ModelBuilder::Bone>& Bones();
    // The file of the figure's mesh: detailed, or plain for the second detail level.
    static const char* MeshFile(Figure figure, bool detailed);
    static const char* TextureFile(int texture);

    static Gr2ObjectPtr Mesh(Figure figure, bool detailed);
    static Gr2ObjectPtr Animation(AnimationKind kind);
    // The clothes of texture 0 .. FIGURE_COUNT × TEXTURES_PER_FIGURE − 1: RGBA8, rows top first.
    static std::vector<std::uint8_t> TexturePixels(int texture);
    static std::vector<std::uint8_t> ShadowPixels();
    // Where the spectators of a group stand: on the snow behind a wall of the course, facing it;
    // further down the fall line by down metres on a longer course than the slope's own.
    static std::vector<Vector3> Places(bool leftSide, float down = 0.0f);

    // The crowd settings' block of the "Global" cast's settings.
    static void AddSettingsTo(TextSettingsWriter& writer);
    // The two groups' blocks of the level's settings, their places down metres down the fall line.
    static void AddTo(TextSettingsWriter& writer, float down = 0.0f);
    // Where the start's spectators of a side stand: two staggered rows just outside the fence
    // of the long run, which leaves its start on the fall line, from a little below the start
    // line at startZ down.
    static std::vector<Vector3> StartPlaces(bool leftSide, float startZ);
    // The start's two groups' blocks of the level's settings.
    static void AddStartTo(TextSettingsWriter& writer, float startZ);
    // The skeleton, animation, mesh and texture files and the shadow under root.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
