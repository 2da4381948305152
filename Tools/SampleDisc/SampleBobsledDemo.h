#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <vector>

// The bobsled demo's sample content: its level, a narrow channel along the upper part of the
// bobsled's sample track; its cast's file with the sled, the drawn ideal line and the two splines;
// the sled's blob shadow and its four animations.
class SampleBobsledDemo {
public:
    static constexpr const char* SETTINGS = "common/Settings/BobSledDemo.txt";
    static constexpr const char* SHADOW = "common/BobSledDemo/Level/Textures/blobShadow.tga";
    static constexpr const char* ANIMATIONS[] = {
        "wii/BobSledDemo/Props/Animations/sled.gr2", "wii/BobSledDemo/Props/Animations/sledFast.gr2",
        "wii/BobSledDemo/Props/Animations/sledRight.gr2", "wii/BobSledDemo/Props/Animations/sledLeft.gr2"};
    // The level the demo runs on: a channel of its own.
    static constexpr const char* LEVEL = "BobsledDemo";
    // The demo's camera rides on the race track, a little above it, and the sled on the ice
    // this far below it: in the competition's wide channel the sled would pass under the
    // camera's view; in a channel of about a real track's width it runs in front of it.
    static constexpr float CHANNEL_RADIUS = 0.7f;
    // The sled throws its snow from this far behind its middle and its sparks from this far
    // either side of it, in its own frame (it faces +z): just clear of its tail and flanks.
    static constexpr float SNOW_BEHIND = 0.8f;
    static constexpr float SPARKS_BESIDE = 0.4f;

    // The demo's race track, the channel's axis: the upper part of the bobsled's sample track,
    // as long as a run of about a minute.
    static std::vector<Vector3> CentreLine();
    // The competition's line, brought into the narrow channel: just above its ice, low in the
    // straights and up the outer wall in the curves, where the sled passes over it.
    static std::vector<Vector3> IdealLine();
    static std::string Settings();
    // A dark round blob, its alpha falling off to the rim.
    static SampleTextures::Picture Shadow();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
