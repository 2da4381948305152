#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

// The freestyle riders on the sample disc: the skier's and the snowboarder's freestyle
// skeletons (the slope riders' bones with the rig's root, camera and head bones the jump is
// filmed and shadowed from) and their animation libraries ("SkiingFreeStyle.xml",
// "SnowboardFreeStyle.xml") with generated clips that carry the rider down the in-run, off the
// kicker, through the air and onto the landing: the warm-up, the wind-up group (a neutral
// part and one per prewind direction, longer than the prewind window), the drive group, the
// jumps, the short and long airs per direction, the failed jump, the landings and crashes with
// their sync-point commands, and the twelve trick clips the trick layer plays.
class SampleFreeStyleAnimations {
public:
    enum Rider { SKIER, SNOWBOARDER, RIDER_COUNT };

    static constexpr const char* CLIP_FOLDER = "wii/Characters/Animations/FreeStyle/";
    // The prewind window is the first 3 s of the wind-up; the group runs on after it.
    static constexpr float WINDUP_DURATION = 4.0f;
    static constexpr float WARMUP_DURATION = 2.0f;
    static constexpr float JUMP_DURATION = 1.0f;
    static constexpr float SHORT_AIR_DURATION = 1.4f;
    static constexpr float LONG_AIR_DURATION = 2.2f;
    static constexpr float FAIL_DURATION = 1.5f;
    static constexpr float LAND_DURATION = 1.0f;
    static constexpr float CRASH_DURATION = 1.6f;
    // A pose clip reaches its held pose at its end; an animated trick plays through.
    static constexpr float POSE_DURATION = 1.0f;
    static constexpr float TRICK_DURATION = 1.0f;
    static constexpr int TRICK_COUNT = 12;
    static constexpr int PREWIND_PARTS = 5;
    // The group every slope rider looks up as its drive animation.
    static constexpr const char* DRIVE_GROUP = "Drive";

    // The library file below the disc root.
    static std::string LibraryFile(Rider rider);
    // The freestyle skeleton below the disc root ("common/Characters/<set>/freestyle/skeleton.gr2").
    static std::string SkeletonFile(Rider rider);
    static const std::vector<ModelBuilder::Bone>& Bones();
    // The names of the sequences the library holds (the group included).
    static std::vector<std::string> SequenceNames();
    static bool Library(std::string& document, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
