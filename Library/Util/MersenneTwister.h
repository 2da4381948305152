#pragma once
#include "Console/os/OSTypes.h"

// The state of an MT19937 generator, seeded at start-up. The game draws its random numbers
// from Random instead; this one is only seeded.
class MersenneTwister {
public:
    static constexpr int STATE_SIZE = 624;

    // The standard MT19937 initialisation.
    static void Seed(u32 s);

    static u32 GetStateWord(int i) { return state[i]; }
    // Index of the next word to draw.
    static int GetIndex() { return p; }

private:
    static u32 state[STATE_SIZE];
    static int p;
};
