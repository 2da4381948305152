#pragma once
#include <filesystem>
#include <string>

// The sample disc's sound archive, packed by the sound-archive packer from WAV files of tones
// and noises made here and a group list: short menu and course effects in the groups the
// game states load by their class names, looping wind and crowd noise, and two looping music
// streams, one inside the archive and one in an external file beside it.
class SampleSounds {
public:
    static constexpr const char* ARCHIVE = "wii/Sound/SoundArchive.brsar";
    static constexpr const char* SAMPLE_LABELS[] = {
        "SFX_MENU_MOVE", "SFX_MENU_SELECT", "SFX_MENU_BACK", "SFX_GATE",
        "SFX_CRASH",     "SFX_WIND",        "SFX_CROWD_CHEER", "SFX_CROWD_APPLAUSE",
    };
    static constexpr const char* STREAM_LABELS[] = {"STRM_MENU", "STRM_RACE"};

    static bool Write(const std::filesystem::path& root, std::string& error);
    // The group list packed (SoundGroupList's form).
    static const char* GroupList();
};
