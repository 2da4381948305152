#pragma once
#include "Console/os/OSTime.h"

// What one pass of the frame loop does after reading input, given the home-button menu, the
// reset and power requests and a running save. The menu's frames and the first frame after it
// closed update nothing of the game, and the disc is not probed while the menu was open in
// the frame. After a disc error the loop pauses and the next frame draws nothing, so that the
// first picture after the error comes from a fresh update.
class FrameSchedule {
public:
    struct Frame {
        bool updateProgram = false;  // MainProgram::Update runs
        bool updateMenuOnly = false; // sound, cursors and the home-button menu run instead
        bool fadeOutMenu = false;    // a request arrived while the menu is open
        bool endRun = false;         // the loop ends after this frame
        bool probeDisc = false;      // the per-frame disc probe runs
    };

    // The pause after a drive error, in ticks.
    static constexpr OSTime DISC_ERROR_PAUSE = OSMillisecondsToTicks(50);

    Frame Decide(bool homeMenuShown, bool resetOrPowerRequested, bool saving, bool videoPlaying);
    // Whether this frame draws; asked once a frame, before drawing.
    bool TakeRender();
    // The disc probe's answer (false: it found a drive error and waited it out); answers the
    // ticks the loop pauses for.
    OSTime AfterDiscProbe(bool driveReadable);

    bool WasHomeMenuShown() const { return homeMenuWasShown; }

private:
    bool homeMenuWasShown = false;
    bool skipRender = false;
};
