#pragma once
#include "Console/os/OSTime.h"

// What the disc probe needs from the layers above the files while it waits for its read: the
// entry point carries out the console's reset and power requests, the loading screen draws a
// wheel. The files cannot include those layers, so the entry point installs these at start-up
// (StdFile::SetWaitHooks). A hook left null is skipped: before start-up, and in programs without
// those layers (tools, tests), the probe only waits.
struct DiscWaitHooks {
    // Carries out a pending reset or power-off; may end the process, returns when none is
    // pending or it must wait.
    void (*doResetOrShutdown)() = nullptr;
    // The loading screen covers a state switch and draws its own picture.
    bool (*isLoadingScreenActive)() = nullptr;
    // Draws one simple loading picture with the wheel.
    void (*renderLoadingWheel)() = nullptr;
    // The clock the probe times its waits with, and its pause between two polls: the
    // console's timer unless a test drives the time itself.
    OSTime (*now)() = OSGetTime;
    void (*sleep)(OSTime ticks) = OSSleepTicks;
};
