#pragma once
#include "Tools/SampleDisc/SampleSlopeSounds.h"
#include "Tools/SoundArchive/SoundArchivePacker.h"

#include <string>
#include <vector>

// The sample disc's sounds of the freestyle jump competitions: the skiing and snowboarding
// freestyle groups with every sound the jump and its scoring play (the riding and turning
// loops, the completed move, the perfect launch, the points counter's loop, the cheers, the
// crowd's sighs and the two crowd loops that follow the excitement, the landing's thud), the
// two tunes the competitions play and the commentator's lines of both competitions. Sounds
// the slope races or curling already bring are only named in the groups.
class SampleFreeStyleSounds {
public:
    // The groups the freestyle state loads by discipline, with their casts' settings files.
    static std::vector<SampleSlopeSounds::Group> Groups();
    static void AddWavFiles(SoundArchivePacker::WavFiles& files);
    // The group list's sample, stream and group lines.
    static std::string GroupListLines();
    // The stream list's lines of the music and the commentator's lines.
    static std::string StreamListLines();
};
