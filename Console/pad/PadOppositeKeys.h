#pragma once
#include "Console/os/OSTypes.h"

// Two keys that push one way and the other (tilt left and right, forward and back; a lean on
// the board) as the frames show them. Tapped one after the other between two frames, as a
// rhythm of turns comes at a slow frame, both would show in one frame and cancel each other
// out; instead each press shows in a frame of its own, the sides taking turns from the one
// pressed first, and a side pressed again while it showed passes a frame at rest first (as
// PadPressSpacer does a button). With no press waiting the keys show as they are held.
class PadOppositeKeys {
public:
    // Each side's presses waiting to show, at the most (see PadPressSpacer).
    static constexpr s32 MAX_WAITING = 8;

    // How one side was found: held when read, before the presses were taken, and how many
    // presses came since the last frame.
    struct Side {
        bool down = false;
        s32 presses = 0;
    };

    // negativeFirst: the negative side's first press came before the positive side's. Answers
    // -1 (the negative side), 0 (neither or both) or 1.
    s32 Next(const Side& negative, const Side& positive, bool negativeFirst);

private:
    s32 waiting[2] = {};
    s32 shown = 0;
};
