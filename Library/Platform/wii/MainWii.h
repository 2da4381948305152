#pragma once
#include "Console/os/OSError.h"
#include "Console/os/OSTime.h"
#include "Library/Platform/ResetRequests.h"

// The entry point and the frame loop: the only place where the program meets the console's
// start-up and shut-down. It brings the platform services up in a fixed order, reads the
// configuration, hands over to the program object and then runs the one frame loop of the
// program until the player resets, powers off or leaves through the home-button menu.
//
// The reset and power requests (ResetRequests.h) are carried out here, by other parts' blocking
// loops (through DoResetOrShutdown) and by the loading screen's draw pass.

// Carries out a pending reset or power-off from inside another part's blocking loop; returns
// at once when none is pending or a save runs (the request then stays pending).
void DoResetOrShutdown();
// What a way out of a running program does first: the sound goes silent (a restart or power-off
// must not cut it off mid-sound) and the screen goes black.
void PrepareToLeave();
// Leaves to the console's data manager (the menus' save-error logic); ignores saves.
[[noreturn]] void ReturnToDataManager();
// The data-access exception: shows the return addresses and stops.
void ErrorHandler(OSError error, OSContext* context, u32 dsisr, u32 dar);

// The whole program: start-up, frame loop, shut-down. It ends the process (restart, power-off,
// the console's menu) and returns only when the command line asks for help or is wrong.
// startState, when not null, replaces the start state of the configuration (the showcase
// build starts its own state on any disc).
int RunMain(int argc, char** argv, const char* startState);

// The disc the program starts from when the command line names none.
const char* GetDefaultDiscRoot();

// Seconds between two readings of the 32-bit tick, for the loops that time their passes.
// The difference is taken across a wrap of the tick; a "to" before "from" gives a negative
// time.
float TickSeconds(OSTick from, OSTick to);
