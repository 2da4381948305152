#pragma once
#include "Tools/SampleDisc/SampleSlopeSounds.h"
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>
#include <vector>

// Biathlon's sounds on the sample disc: the skis' gliding loop, every variant of the kicks on
// even ground and uphill, the fall in the snow, the rifle's shot and reload, the plates' hit and
// miss, the crowd's gasp, cheer and disappointment; the course's ambience and the race's music;
// and the commentator's biathlon lines. The crowd's cheer and disappointment are curling's
// sounds, only named in biathlon's group.
class SampleBiathlonSounds {
public:
    static constexpr const char* STATE_GROUP = "BiathlonState";

    // The state's group, with its cast's settings file.
    static std::vector<SampleSlopeSounds::Group> Groups();
    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample, stream and group lines.
    static std::string GroupListLines();
    // The stream list's lines of the ambience, the music and the commentator's lines.
    static std::string StreamListLines();
};
