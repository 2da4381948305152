#pragma once
#include "Console/os/OSTime.h"
#include "Library/Platform/wii/FrameSchedule.h"
#include "Library/Platform/wii/FrameTimeRing.h"

// One pass of the program's frame loop at a time: measure the frame time, draw the previous
// update, read input, update, present, probe the disc. The entry point repeats it until the run
// ends; what each pass does beyond the drawing is decided by its FrameSchedule.
class FrameLoop {
public:
    // The frame time is the mean of the last timeSmoothing frames; a fixedFrameTime above 0
    // stands for it in every frame (scripted runs that must play the same on any host).
    explicit FrameLoop(int timeSmoothing, float fixedFrameTime = 0.0f);

    // One frame; false once the run ends (a reset or power request seen while no save runs,
    // a choice in the home-button menu that leaves the game, or a program that cannot go on),
    // in which case the frame is neither presented nor followed by a disc probe.
    bool RunFrame();

    const FrameSchedule& GetSchedule() const { return schedule; }

private:
    // Paints the frame black: the fatal error screen was drawn over it.
    static void PaintFrameBlack();

    FrameTimeRing ring;
    FrameSchedule schedule;
    const float fixedFrameTime;
    OSTick previousTick;
};
