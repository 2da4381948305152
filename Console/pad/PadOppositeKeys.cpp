/*
 * Holds each side's presses not yet shown and the direction last shown, so that one call per frame
 * hands out at most one waiting press.
 */
#include "Console/pad/PadOppositeKeys.h"

#include <algorithm>

s32 PadOppositeKeys::Next(const Side& negative, const Side& positive, bool negativeFirst) {
    waiting[0] = std::clamp(waiting[0] + negative.presses, 0, MAX_WAITING);
    waiting[1] = std::clamp(waiting[1] + positive.presses, 0, MAX_WAITING);
    if (waiting[0] == 0 && waiting[1] == 0) {
        shown = (positive.down ? 1 : 0) - (negative.down ? 1 : 0);
        return shown;
    }
    s32 side = waiting[0] > 0 ? 0 : 1;
    if (waiting[0] > 0 && waiting[1] > 0) {
        // Both wait: the side not shown takes its turn, or the one pressed first.
        side = shown != 0 ? (shown < 0 ? 1 : 0) : (negativeFirst ? 0 : 1);
    }
    const s32 direction = side == 0 ? -1 : 1;
    // A side shown again goes to 0 for a frame without spending a press: shown -1 with one
    // negative press waiting gives 0, then -1.
    shown = shown == direction ? 0 : direction;
    waiting[side] -= shown != 0 ? 1 : 0;
    return shown;
}
