#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Packs a folder of WAV files and its group list (SoundGroupList) into a sound archive,
// writing external streams beside it.
class SoundArchivePacker {
public:
    // The WAV file of each sound, by label.
    using WavFiles = std::map<std::string, std::vector<uint8_t>>;

    static bool Pack(const std::filesystem::path& folder, const std::filesystem::path& groupList,
                     const std::filesystem::path& archive, std::string& error);
    // The same from files already read: the group list's text and the WAV files it names.
    static bool PackFiles(const WavFiles& wavFiles, const std::string& groupList,
                          const std::filesystem::path& archive, std::string& error);
};
