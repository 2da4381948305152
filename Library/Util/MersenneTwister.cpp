/*
 * Seeding fills the shared static state, each word from the one before it, and leaves the draw
 * index at the end.
 */
#include "Library/Util/MersenneTwister.h"

u32 MersenneTwister::state[MersenneTwister::STATE_SIZE] = {};
int MersenneTwister::p = 0;

void MersenneTwister::Seed(u32 s) {
    state[0] = s;
    for (int i = 1; i < STATE_SIZE; ++i) {
        const u32 previous = state[i - 1];
        state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<u32>(i);
    }
    p = STATE_SIZE;
}
