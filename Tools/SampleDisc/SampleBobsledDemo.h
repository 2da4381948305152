#pragma once
#include "Library/Math/Vector3.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>
#include <vector>

// The bobsled demo's sample content: its cast's file with the sled, the drawn ideal line and
// the two splines over the upper part of the bobsled's sample track, the sled's blob shadow and its four
// animations.
class SampleBobsledDemo {
public:
    static constexpr const char* SETTINGS = "common/Settings/BobSledDemo.txt";
    static constexpr const char* SHADOW = "common/BobSledDemo/Level/Textures/blobShadow.tga";
    static constexpr const char* ANIMATIONS[] = {
        "wii/BobSledDemo/Props/Animations/sled.gr2", "wii/BobSledDemo/Props/Animations/sledFast.gr2",
        "wii/BobSledDemo/Props/Animations/sledRight.gr2", "wii/BobSledDemo/Props/Animations/sledLeft.gr2"};
    // The level the demo runs on: the first bobsled level.
    static constexpr const char* LEVEL = "Bobsled1";

    // The demo's race track and ideal line: the upper part of the bobsled's sample track, on
    // its ice, as long as a run of about a minute.
    static std::vector<Vector3> CentreLine();
    static std::vector<Vector3> IdealLine();
    static std::string Settings();
    // A dark round blob, its alpha falling off to the rim.
    static SampleTextures::Picture Shadow();
    static bool Write(const std::filesystem::path& root, std::string& error);
};
