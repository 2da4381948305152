#pragma once

// What one pass of the frame loop does after reading input, given the home-button menu, the
// reset and power requests and a running save. The menu's frames and the first frame after it
// closed update nothing of the game, and the disc is not probed while the menu was open in
// the frame.
class FrameSchedule {
public:
    struct Frame {
        bool updateProgram = false;  // MainProgram::Update runs
        bool updateMenuOnly = false; // sound, cursors and the home-button menu run instead
        bool fadeOutMenu = false;    // a request arrived while the menu is open
        bool endRun = false;         // the loop ends after this frame
        bool probeDisc = false;      // the per-frame disc probe runs
    };

    Frame Decide(bool homeMenuShown, bool resetOrPowerRequested, bool saving, bool videoPlaying);

    bool WasHomeMenuShown() const { return homeMenuWasShown; }

private:
    bool homeMenuWasShown = false;
};
