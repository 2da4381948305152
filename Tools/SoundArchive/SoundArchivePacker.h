#pragma once
#include <filesystem>
#include <string>

// Packs a folder of WAV files and its group list (SoundGroupList) into a sound archive,
// writing external streams beside it.
class SoundArchivePacker {
public:
    static bool Pack(const std::filesystem::path& folder, const std::filesystem::path& groupList,
                     const std::filesystem::path& archive, std::string& error);
};
