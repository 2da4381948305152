#pragma once
#include <filesystem>
#include <string>

// The sound events of the sample disc over the sounds of its archive (SampleSounds): each
// sound group's list file "common/Sound/<group>.txt" with the settings of its events, the
// voice-over banks of the five languages (empty so far: the disc has no commentator yet, but
// the banks keep the program's two persistent groups in place), and the stream list.
class SampleSoundEvents {
public:
    static constexpr const char* STREAM_LIST = "common/Sound/streams.txt";

    // The showcase's sounds.
    static constexpr const char* MUSIC_SNOW = "STRM_MENU";
    static constexpr const char* MUSIC_ICE = "STRM_RACE";
    static constexpr const char* CHIME = "SFX_MENU_SELECT";
    static constexpr const char* WHOOSH = "SFX_MENU_BACK";
    static constexpr const char* WIND = "SFX_WIND";

    static bool Write(const std::filesystem::path& root, std::string& error);
};
