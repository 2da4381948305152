#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <vector>

// The biathlon's level on the sample disc: a gently rolling snowfield with a hill on the loop,
// and the event's course on it: a loop of a dozen nodes, its sections (even, up the hill, down
// it steeply enough for an unbalanced skier to fall, sprint and the range's stop) and the range standing beside the loop, the skier's finish a little past the start;
// the groomed track along the loop and the checkpoints on it; a forest along the loop, banners
// at the start and the range, and mountains round the field.
class SampleBiathlonLevel {
public:
    static constexpr const char* NAME = "Biathlon";
    static constexpr const char* SETTINGS_FILE = "common/Levels/Biathlon/Level/Settings/level.txt";
    static constexpr const char* COLLISION_FILE = "wii/Levels/Biathlon/biathlon_ground.colbin";
    static constexpr const char* GEOMETRY_FILE = "wii/Levels/Biathlon/Geometry/Ground.gimg";
    static constexpr const char* SCENERY_FILE = "wii/Levels/Biathlon/Geometry/Scenery.gimg";
    static constexpr const char* SCENERY_SECTOR_NAME = "Scenery";
    // The loop's radius and its nodes (the last on the first, closing the loop).
    static constexpr float COURSE_RADIUS = 40.0f;
    static constexpr int COURSE_NODES = 13;
    // The hill the loop winds round: the downhill's top and foot at these shares of the loop
    // and how high the top stands over the foot; from the foot the loop runs level past the
    // range up to HILL_CLIMB_FROM, climbs HILL_SPRINT_CLIMB on the sprint to the start and
    // the rest gently to the top. Near the loop's middle the snow is flat.
    static constexpr float HILL_TOP_AT = 0.27f;
    static constexpr float HILL_FOOT_AT = 0.41f;
    static constexpr float HILL_HEIGHT = 11.0f;
    static constexpr float HILL_CLIMB_FROM = 0.72f;
    static constexpr float HILL_SPRINT_CLIMB = 9.0f;
    static constexpr float HILL_FLAT_MIDDLE = 12.0f;
    // The share of the loop at which the range's stop lies.
    static constexpr float RANGE_AT = 0.55f;
    // The groomed track along the loop: a band of pressed snow with the two grooves of the
    // skis, the picture across the band, repeated along it.
    static constexpr const char* TRACK_TEXTURE = "<CP>/Levels/Biathlon/Textures/track.tga";
    static constexpr const char* TRACK_TEXTURE_FILE = "common/Levels/Biathlon/Textures/track.tga";
    static constexpr float TRACK_WIDTH = 2.4f;
    // The checkpoints: a share of the loop, and the race times (s) below which the commentator
    // praises the skier there and above which he worries; the range lies between the second
    // and the third.
    struct Checkpoint {
        float at;
        float goodTime;
        float badTime;
    };
    static constexpr Checkpoint CHECKPOINTS[] = {{0.25f, 26.0f, 32.0f}, {0.5f, 33.0f, 37.0f}, {0.75f, 76.0f, 84.0f}};

    static float Height(float x, float z);
    // The loop at the share t of the way round, on the snow.
    static Vector3 CoursePoint(float t);
    // The same point at the height 0.
    static Vector3 CourseCircle(float t);
    // The course line's nodes, the last on the first: the loop closes.
    static std::vector<Vector3> CourseNodes();
    // The direction of travel there, flat.
    static Vector3 CourseDirection(float t);
    // The shooter's stand: beside the course at the range's stop, looking away from the loop.
    static Matrix4 RangePlacement();
    static GimgWriter::Model Model();
    // What a skier passes and sees, drawn only: the banners along the start and the range, the
    // range's shelter and the fences either side of its line of fire, and the mountains round
    // the field against the sky.
    static GimgWriter::Model Scenery();
    // Where the forest's trees stand: in bands inside and outside the loop, no nearer the
    // course line than TREE_CLEARANCE, and none in the range's line of fire.
    static std::vector<Vector3> TreePlaces();
    static constexpr float TREE_CLEARANCE = 6.0f;
    // The banners stand this far either side of the course line.
    static constexpr float BANNER_OFFSET = 3.0f;
    // The track's picture: light pressed snow, darker grooves, soft edges.
    static SampleTextures::Picture TrackPicture();
    static std::string Settings();
    // The event file's course, its sections (the range's elements are the range's writer's).
    static std::string CourseSettings();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
