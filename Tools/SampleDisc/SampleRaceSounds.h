#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>

// The sample disc's sounds of the races and their menus: the countdown, the pulse, the boost
// pickup, the menu and keyboard clicks (loaded with the shared group, so every state has them),
// the post-game music when a run went well or not, and the commentator's lines of every
// competition's checkpoint times and medals and the lines the pause menu tries the voice
// volume with.
class SampleRaceSounds {
public:
    static constexpr const char* SAMPLE_LABELS[] = {
        "WSD_CLICK",        "WSD_HIGHLIGHT",    "WSD_TYPE",         "WSD_TYPE_DONE",   "WSD_COUNT",
        "WSD_COUNT_END",    "WSD_HEART_BEAT_A", "WSD_HEART_BEAT_B", "WSD_BOOST_PICKUP",
    };
    static constexpr const char* WON_MUSIC = "STRM_MUSIC_EVENTWON";
    static constexpr const char* LOST_MUSIC = "STRM_MUSIC_EVENTLOST";

    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample and stream lines of these sounds.
    static std::string GroupListLines();
    // The shared group's labels of these sounds, each after a space.
    static std::string SharedGroupLabels();
    // The stream list's lines of the commentator's lines.
    static std::string StreamListLines();
};
