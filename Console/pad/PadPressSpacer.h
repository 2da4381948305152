#pragma once
#include "Console/os/OSTypes.h"

// One button as the frames show it. A frame shows a button held or not, so a press it shows
// must follow a frame that shows it let go: a press while the button stood held at the last
// frame, or a second press since then, would otherwise melt into one hold and be lost. Each
// such press waits its turn and shows a frame after a frame let go, as a remote sampling faster
// than the frames would have seen it; a first press shows at once. With no press waiting the
// button shows as it is held.
class PadPressSpacer {
public:
    // Presses waiting to show: a frame can count no more (PadPressLatch), and a long stall of the
    // game must not leave it playing old presses back for long.
    static constexpr s32 MAX_WAITING = 8;

    // down: held when read, before the presses were taken; presses: how many came since the
    // last frame. Answers whether this frame shows it held.
    bool Next(bool down, s32 presses);

private:
    bool shown = false;
    s32 waiting = 0;
};
