#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The contents of a sound archive as text, read with the game's own reader: one line per
// sound (id, kind, label, channels, rate, frames, loop, where its data lies) and per group
// (label and its samples). An archive the game would refuse gives false and the reason.
class SoundArchiveLister {
public:
    static bool List(const std::vector<uint8_t>& archive, std::string& listing, std::string& error);
};
