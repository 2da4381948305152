#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

// The slope riders on the sample disc: the skier's, snowboarder's, sled rider's and tube
// rider's character sets on a skeleton that adds the forearms and the board the riders look up,
// and their animation libraries with every sequence, overlay and sync point the riders play,
// as short generated clips that bend the sample character.
class SampleRiderAnimations {
public:
    enum Rider { SKIER, SNOWBOARDER, SLEDDER, TUBE, RIDER_COUNT };

    static constexpr const char* ANIMATION_FOLDER = "wii/Characters/Animations/";
    // How far the seated riders' (sled and tube) hips sit below the standing ones'.
    static constexpr float SEAT_DROP = 0.7f;
    // How far the seated riders' legs turn about x from hanging down to stretched out ahead
    // (radians; the front is +z, where a positive turn bends the body).
    static constexpr float LEGS_FORWARD = -1.45f;
    // The start animation: the countdown's three seconds lead up to its sync point.
    static constexpr const char* START_SYNC = "AccelerateStart";
    static constexpr float START_DURATION = 4.5f;
    static constexpr float START_SYNC_TIME = 3.5f;
    // One lean sweep of a drive group's parts, from one side to the other.
    static constexpr float DRIVE_DURATION = 2.0f;
    // The post-race poses: arms raised after a good race, head down after a bad one.
    static constexpr float FINISH_DURATION = 1.5f;
    // How far the sled rider's bounce throws it back (towards +z, against its heading).
    static constexpr float KNOCK_BACK_DISTANCE = 0.6f;

    // The file name a library gives a seated rider's clip of that name (the sled rider's, which
    // other seated riders share).
    static std::string SeatedClip(const char* name);
    // The library file below the disc root ("common/Characters/Libraries/Skiing.xml" ...).
    static std::string LibraryFile(Rider rider);
    // The character set's folder under "common/Characters".
    static const char* SetFolder(Rider rider);
    // The sample character's bones with the riders' forearms, board, toes, sled runner ends and
    // centre of gravity under the rig's names.
    static const std::vector<ModelBuilder::Bone>& Bones();
    static Gr2ObjectPtr Skeleton();
    // The names of the sequences the library of the rider holds (groups and overlays included).
    static std::vector<std::string> SequenceNames(Rider rider);
    static bool Library(Rider rider, std::string& document, std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
