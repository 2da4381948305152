#pragma once
#include "Tools/SampleDisc/SampleRaceSounds.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sample disc's sound archive, packed by the sound-archive packer from WAV files of tones
// and noises made here and a group list: short menu and course effects in the groups the
// game states load by their class names, looping wind and crowd noise, the main menu's looping
// music, two more looping music streams, one inside the archive and one in an external file
// beside it, and the races' sounds (SampleRaceSounds).
class SampleSounds {
public:
    static constexpr const char* ARCHIVE = "wii/Sound/SoundArchive.brsar";
    static constexpr const char* SAMPLE_LABELS[] = {
        "SFX_MENU_MOVE", "SFX_MENU_SELECT", "SFX_MENU_BACK", "SFX_GATE",
        "SFX_CRASH",     "SFX_WIND",        "SFX_CROWD_CHEER", "SFX_CROWD_APPLAUSE",
    };
    // The main menu plays this stream by name.
    static constexpr const char* MENU_MUSIC = "STRM_MUSIC_MENU";
    static constexpr const char* STREAM_LABELS[] = {MENU_MUSIC, "STRM_MENU", "STRM_RACE", SampleRaceSounds::WON_MUSIC,
                                                    SampleRaceSounds::LOST_MUSIC};

    // The rate of every sound made for the disc.
    static constexpr uint32_t SAMPLE_RATE = 32000;

    static bool Write(const std::filesystem::path& root, std::string& error);
    // A WAV file of the 16-bit PCM at the disc's rate, channels interleaved.
    static std::vector<uint8_t> Wav(std::vector<int16_t> pcm, uint32_t channels = 1);
    // The group list packed (SoundGroupList's form).
    static std::string GroupList();
};
