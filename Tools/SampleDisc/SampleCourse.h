#pragma once

#include "Library/Math/Vector3.h"

#include <filesystem>
#include <string>
#include <vector>

class BoostPickup;
class Prop;
class TextSettingsWriter;

// The sample slope's course as level elements: checkpoints across the long runs' top
// below it, a passive jump trigger with a ramp, crates to ride round, invisible walls along
// both edges, a painted race line down the middle, boost pickups and crates with a far model
// beside the course. Props are the sample crate model, the pickups the golden ring.
class SampleCourse {
public:
    static constexpr const char* CRATE_MODEL = "<CP>/Models/SampleCrate.gr2";
    // The boost pickups' golden ring and its two glow rings (the sample models' files).
    static constexpr const char* BOOST_RING_MODEL = "<CP>/Models/SampleBoostRing.gr2";
    static constexpr const char* GLOW_MODEL = "<CP>/Models/SampleBoostGlow.gr2";
    static constexpr const char* RACE_LINE_TEXTURE = "<CP>/Levels/Sample/Textures/wood.tga";
    // The course runs down the slope along x = 0 between these z.
    static constexpr float COURSE_START_Z = -50.0f;
    static constexpr float COURSE_END_Z = 50.0f;
    static constexpr float COURSE_HALF_WIDTH = 15.0f;
    // A standing crate's centre lies this part of its size less than half above the snow: the
    // slope drops 0.3 per metre, 0.15 of the size under the downhill half of its base.
    static constexpr float SLOPE_SETTLE = 0.15f;
    // The boost pickups' ring, four frames side by side, where they look for it ("<CP>/Misc/
    // <TP>/fx/...").
    static constexpr const char* RING_TEXTURE_FILE = "common/Misc/Textures/fx/powerup_ring_4frames.tga";
    static constexpr int RING_FRAME_SIZE = 32;
    static constexpr int RING_FRAMES = 4;
    // A checkpoint across the course at z, and the race times that make its split fast
    // (below goodTime) or slow (above badTime).
    struct Checkpoint {
        float z;
        float goodTime;
        float badTime;
    };
    static constexpr Checkpoint CHECKPOINTS[] = {{80.0f, 3.7f, 5.0f}, {120.0f, 4.9f, 6.2f}, {155.0f, 5.9f, 7.2f}};

    // The point on the snow at (x, z), lifted by above.
    static Vector3 OnSlope(float x, float z, float above = 0.0f);
    // A crate prop of that size centred at at.
    static void PlaceProp(Prop& prop, const char* name, const Vector3& at, float scale);
    // A boost pickup of that size centred at at: the golden ring in its glow, a small flash
    // round it when taken.
    static void PlaceBoost(BoostPickup& pickup, const char* name, const Vector3& at, float scale);
    // The centre of a crate of that size standing on the slope at (x, z).
    static Vector3 Standing(float x, float z, float scale);
    // Invisible walls, a metre thick, along both edges of a course halfWidth either side of
    // x = 0 from startZ to endZ, both facing the course.
    static void AddWalls(TextSettingsWriter& writer, float halfWidth, float startZ, float endZ, const char* leftName,
                         const char* rightName);
    // The race line's points on the snow, from the start down to the finish.
    static std::vector<Vector3> RaceLine();
    // Appends the course's elements to the level settings.
    static void AddTo(TextSettingsWriter& writer);
    // Appends only its checkpoints and walls: the course of a level whose races bring their
    // own ramp, pickups and obstacles.
    static void AddCheckpointsAndWalls(TextSettingsWriter& writer);
    // Gives every boost pickup's ring flash in a written settings text its colours: a pickup
    // writes the neutral ones (white, then opaque black), which drew a black ring over the
    // pickup. The flash now shines gold and fades out.
    static void DressBoostRings(std::string& text);
    // The course's own textures under root.
    static bool WriteTextures(const std::filesystem::path& root, std::string& error);
};
