#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>
#include <vector>

// Curling's sounds on the sample disc: the stone sliding, the brooms, the coin, the throw, the
// stones' hits on each other and on the rails, the crowd's cheer and disappointment (numbered
// variants as the game draws them), the hall's ambience and the music, and the commentator's
// curling lines.
class SampleCurlingSounds {
public:
    static constexpr const char* STATE_GROUP = "CurlingState";
    static constexpr const char* AMBIENCE = "STRM_AMB_CURLING_LOOP";
    static constexpr const char* MUSIC = "STRM_MUSIC_CURLING2";

    // A sample of the state's group and whether it loops.
    struct Sample {
        std::string label;
        bool loop;
    };
    static std::vector<Sample> Samples();

    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample and stream lines and the state's group line.
    static std::string GroupListLines();
    // The stream list's lines of the ambience, the music and the commentator's lines.
    static std::string StreamListLines();
};
