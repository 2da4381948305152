#pragma once
#include <filesystem>
#include <string>

// The profile's settings file on the sample disc: the save file's settings with their
// defaults, so that the file names what can be tuned. The profile's own fields take nothing
// from it.
class SampleProfileSettings {
public:
    // Where the profile's cast looks for it ("<CP>\Settings\profile.txt").
    static constexpr const char* FILE = "common/Settings/profile.txt";

    static bool Write(const std::filesystem::path& root, std::string& error);
};
