#pragma once
#include "Library/Util/String.h"

// One rumble pattern: pulses of pulse seconds with pause seconds between them, repeated within
// each pulse set of setTime seconds, for time seconds in all.
struct RumblePulsePause {
    float pulse = 0.1f;
    float pause = 0.1f;
    float time = 0.3f;
};

struct RumbleConfig {
    String name;
    RumblePulsePause pulseSet;
    float time = 0.0f;
};

// A slot of the playing patterns; a null config is a free slot.
struct ActiveRumble {
    const RumbleConfig* config = nullptr;
    int player = 0;
    float currentTime = 0.0f;
    float currentSetTime = 0.0f;
    bool isLooped = false;
};
