#include "Console/pad/PadPressSpacer.h"

#include <algorithm>

bool PadPressSpacer::Next(bool down, s32 presses) {
    waiting = std::clamp(waiting + presses, 0, MAX_WAITING);
    if (waiting == 0) {
        shown = down;
        return shown;
    }
    // Held in the last frame: let go in this one, so that the next one shows the press.
    shown = !shown;
    waiting -= shown ? 1 : 0;
    return shown;
}
