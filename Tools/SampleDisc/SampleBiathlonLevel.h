#pragma once
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Tools/Gimg/GimgWriter.h"

#include <filesystem>
#include <string>

// The biathlon's level on the sample disc: a gently rolling snowfield, and the event's course
// on it: a loop of a dozen nodes, its sections (even, uphill, downhill, sprint and the range's
// stop) and the range standing beside the loop, the skier's finish a little past the start.
class SampleBiathlonLevel {
public:
    static constexpr const char* NAME = "Biathlon";
    static constexpr const char* SETTINGS_FILE = "common/Levels/Biathlon/Level/Settings/level.txt";
    static constexpr const char* COLLISION_FILE = "wii/Levels/Biathlon/biathlon_ground.colbin";
    static constexpr const char* GEOMETRY_FILE = "wii/Levels/Biathlon/Geometry/Ground.gimg";
    // The loop's radius and its nodes (the last on the first, closing the loop).
    static constexpr float COURSE_RADIUS = 40.0f;
    static constexpr int COURSE_NODES = 13;
    // The share of the loop at which the range's stop lies.
    static constexpr float RANGE_AT = 0.55f;

    static float Height(float x, float z);
    // The loop at the share t of the way round, on the snow.
    static Vector3 CoursePoint(float t);
    // The direction of travel there, flat.
    static Vector3 CourseDirection(float t);
    // The shooter's stand: beside the course at the range's stop, looking away from the loop.
    static Matrix4 RangePlacement();
    static GimgWriter::Model Model();
    static std::string Settings();
    // The event file's course, its sections (the range's elements are the range's writer's).
    static std::string CourseSettings();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
