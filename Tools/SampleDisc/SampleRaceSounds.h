#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>

// The sample disc's sounds of the races and their menus: the countdown, the pulse, the boost
// pickup, the menu and keyboard clicks (loaded with the shared group, so every state has them),
// the post-game music when a run went well or not, and a few short calls that stand in for
// the commentator's lines, which the stream list names under every line the game may ask for.
class SampleRaceSounds {
public:
    static constexpr const char* SAMPLE_LABELS[] = {
        "WSD_CLICK",        "WSD_HIGHLIGHT",    "WSD_TYPE",         "WSD_TYPE_DONE",   "WSD_COUNT",
        "WSD_COUNT_END",    "WSD_HEART_BEAT_A", "WSD_HEART_BEAT_B", "WSD_BOOST_PICKUP",
    };
    static constexpr const char* WON_MUSIC = "STRM_MUSIC_EVENTWON";
    static constexpr const char* LOST_MUSIC = "STRM_MUSIC_EVENTLOST";
    static constexpr const char* VOICE_LABELS[] = {"STRM_VO_GOOD", "STRM_VO_BAD", "STRM_VO_NEUTRAL"};

    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample and stream lines of these sounds.
    static std::string GroupListLines();
    // The shared group's labels of these sounds, each after a space.
    static std::string SharedGroupLabels();
    // The stream list's lines naming each commentator line the game plays after its call.
    static std::string StreamListLines();
};
