#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

class TextSettingsWriter;

// The sample disc's birds: a small skinned bird (a body with head and tail, and two wings on
// bones of their own) facing +z, its flapping animation, and a flock of them circling beside the
// lower slope of the sample level, over the trees, seen by a rider coming down it but never
// crossing the courses, where they flew through the riders' view and the freestyle jump's. The
// files lie where a flock looks for them when its settings name no others.
class SampleBirds {
public:
    static constexpr const char* MODEL_FILE = "common/Props/Meshes/Bird.gr2";
    // Animations are read from the platform's data root, whichever root their name gives.
    static constexpr const char* ANIMATION_FILE = "wii/Props/Animations/Bird_fly.gr2";
    static constexpr const char* MODEL_NAME = "bird";
    static constexpr const char* ELEMENT_NAME = "Birds";
    // Seconds of one wing beat.
    static constexpr float FLAP_DURATION = 0.5f;
    // How far the wings turn up and down in a beat, radians.
    static constexpr float WING_UP = 0.8f;
    static constexpr float WING_DOWN = -0.5f;
    // The wing tips lie this far out from the body's middle.
    static constexpr float HALF_SPAN = 0.6f;
    static constexpr int COUNT = 12;
    static constexpr int RADIUS = 6;
    static constexpr float SCALE = 1.5f;
    // Where the flock circles, to the side of the courses and far down the slope, and how high
    // above the snow there.
    static constexpr float CENTRE_X = 34.0f;
    // How hard a bird is pulled back to the flock's place, and its top speed in metres a second.
    // A bird swings out from the place until the pull turns it, the farther the faster it flies
    // and the weaker the pull: some 14 m with these, some 21 m with the flock's defaults, which
    // carried the flock across the course within half a minute.
    static constexpr float PULL = 0.2f;
    static constexpr float TOP_SPEED = 4.0f;
    static constexpr float CENTRE_Z = 50.0f;
    static constexpr float HEIGHT = 14.0f;
    // The darkest bird's tint of its feathers.
    static constexpr float FROM_SHADE = 0.75f;

    // body, wingL, wingR.
    static const std::vector<ModelBuilder::Bone>& Bones();
    // Where the flock circles.
    static Vector3 Centre();
    static Gr2ObjectPtr Model();
    static Gr2ObjectPtr Flap();
    // The flock's block of the level's settings.
    static void AddTo(TextSettingsWriter& writer);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
