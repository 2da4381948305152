#pragma once
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>

// The award ceremony's sounds on the sample disc: the fireworks' crackle loop in the state's
// group, the crowd's cheering and the ceremony's music as streams, and the commentator's lines
// of each career stage ("W1" on) and of a tournament's trophy.
class SampleCeremonySounds {
public:
    static constexpr const char* STATE_GROUP = "CeremonialState";
    static constexpr const char* FIREWORKS = "WSD_FIREWORKS_LOOP";
    static constexpr const char* CHEERING = "STRM_AMB_CHEER_LOOP";
    static constexpr const char* MUSIC = "STRM_MUSIC_AWARDCEREMONY";
    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample and stream lines and the state's group line, which also holds
    // the crowd's shared cheer and applause.
    static std::string GroupListLines();
    // The stream list's lines of the cheering, the music and the commentator's lines.
    static std::string StreamListLines();
};
