/*
 * Decides from the menu, the requests and a running save what one frame updates, and whether it
 * draws and probes the disc. homeMenuWasShown and skipRender carry state from one frame to the
 * next.
 */
#include "Library/Platform/wii/FrameSchedule.h"

FrameSchedule::Frame FrameSchedule::Decide(bool homeMenuShown, bool resetOrPowerRequested,
                                           bool saving, bool videoPlaying) {
    Frame frame;
    if (homeMenuShown) {
        homeMenuWasShown = true;
        frame.updateMenuOnly = true;
        frame.fadeOutMenu = resetOrPowerRequested;
    } else if (resetOrPowerRequested && !saving) {
        frame.endRun = true;
        return frame;
    } else if (homeMenuWasShown) {
        // The closing frame updates nothing, but it does probe, since the flag is already cleared.
        homeMenuWasShown = false;
    } else {
        frame.updateProgram = true;
    }
    frame.probeDisc = !homeMenuWasShown && !videoPlaying;
    return frame;
}

bool FrameSchedule::TakeRender() {
    const bool render = !skipRender;
    skipRender = false;
    return render;
}

OSTime FrameSchedule::AfterDiscProbe(bool driveReadable) {
    if (driveReadable) {
        return 0;
    }
    skipRender = true;
    return DISC_ERROR_PAUSE;
}
