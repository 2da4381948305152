#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>
#include <utility>
#include <vector>

// The bobsled race's sounds and its text on the sample disc: the runners' and the curve's
// loops and the five crash variants (in the shared group, so the race finds them whatever
// group it loads), the wind and the two music streams, the commentator's bobsled lines, and
// the final-time text.
class SampleBobsledRace {
public:
    struct Sound {
        const char* label;
        bool loop;
    };
    static constexpr Sound SOUNDS[] = {
        {"WSD_BOB_LOOP", true}, {"WSD_BOB_TURN_LOOP", true}, {"WSD_CRASH_01", false}, {"WSD_CRASH_02", false},
        {"WSD_CRASH_03", false}, {"WSD_CRASH_04", false},     {"WSD_CRASH_05", false},
    };
    static constexpr const char* STREAMS[] = {"STRM_AMB_BOB_WIND_LOOP", "STRM_MUSIC_BOBSLED1", "STRM_MUSIC_BOBSLED3"};

    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample and stream lines of these sounds.
    static std::string GroupListLines();
    // The shared group's labels, each after a space.
    static std::string SharedGroupLabels();
    // The stream list's lines: the streams and the commentator's bobsled lines.
    // The race shows its final time with the slope races' text 30004.
    static std::string StreamListLines();
};
