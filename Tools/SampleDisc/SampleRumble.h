#pragma once

#include <string>

class ForceFeedback;
class TextSettingsWriter;

// The rumble patterns of the sample disc, in the "Global" cast's settings as its member
// "Force Feedback": one for every pattern the game plays by name, so that a crash, a landing,
// the ice under a sled, a shot and a pointer over a button each shake the remote in a rhythm
// of its own. Without them every request is only a warning and no motor ever runs.
class SampleRumble {
public:
    struct Pattern {
        const char* name;
        float pulse;  // seconds on
        float pause;  // seconds off
        float set;    // length of one pulse and pause
        float time;   // the whole pattern
    };
    static constexpr int PATTERN_COUNT = 6;
    static const Pattern PATTERNS[PATTERN_COUNT];

    static void AddSettingsTo(TextSettingsWriter& writer);
    // Reads patterns written as the game's settings text (a "[Rumble] \"Force Feedback\""
    // section) into the rumble, replacing the patterns it held.
    static void ReadPatterns(ForceFeedback* rumble, const std::string& text);
};
