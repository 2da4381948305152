#pragma once
#include <filesystem>
#include <string>

// The sample disc's videos, our own: the two logo videos and the intro, each for both
// regions, as short clips of a flat colour with a moving bar and a tone (see VideoClipWriter).
// The intro is 16:9, so that 4:3 output shows it letterboxed.
class SampleVideos {
public:
    static constexpr const char* FOLDER = "wii/Videos";
    static constexpr const char* NAMES[3] = {"PEKTLogo", "Velmora_logo_Video", "003"};
    static constexpr const char* REGIONS[2] = {"_PAL", "_NTSC"};

    static bool Write(const std::filesystem::path& root, std::string& error);
};
