/*
 * Moves counts changes of position since Start. A stopped source counts as surely played.
 */
#include "Console/ax/AXMixWatch.h"

void AXMixWatch::Start(s64 position) {
    start = position;
    seen = position;
    moves = 0;
}

int AXMixWatch::Moves(bool playing, s64 position) {
    if (!playing) {
        return SURELY_PLAYED;
    }
    if (position != seen) {
        seen = position;
        ++moves;
    }
    return moves;
}
