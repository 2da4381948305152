#pragma once
#include <filesystem>
#include <string>

// The sample disc's videos, our own: the two logo videos and the intro, each for both
// regions, as short painted clips (a turning snowflake, mountains at dawn, the title over a
// valley in falling snow) with a chord that dies away (see VideoClipWriter).
// The intro is 16:9, so that 4:3 output shows it letterboxed.
class SampleVideos {
public:
    static constexpr const char* FOLDER = "wii/Videos";
    static constexpr const char* NAMES[3] = {"PEKTLogo", "Velmora_logo_Video", "003"};
    static constexpr const char* REGIONS[2] = {"_PAL", "_NTSC"};

    static bool Write(const std::filesystem::path& root, std::string& error);
};
